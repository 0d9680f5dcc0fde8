// Navigation to the features of the set: the minibrot nearest a point.
#include "document_host.h"
#include "nucleus.h"
#include "translation.h"
#include "zelvan_doc.h"

// The search starts from the pixel's own point, and a view reaches CommitView only once a minibrot
// is found; both refusals return first.
Problem CZelvanDoc::ZoomToMinibrot(int32_t x, int32_t y) {
    const DeepView here = m_view.AsDeep();
    if (here.isJulia || here.exponent < 2) {
        return Problem::Of(Problem::Kind::NotFound,
                           Zelvan::tr("Les mini-ensembles ne se cherchent que dans "
                                      "l'ensemble de Mandelbrot de degré 2 à 10."));
    }
    // Takes the precision of the centre's real part, since the default 64 bits could not tell
    // neighbouring pixels of a deep view apart.
    CxMp c(here.centreRe.Bits());
    m_view.SamplePoint(x, y, c.re, c.im);
    DocHost().BeginWaitCursor();
    const std::optional<Minibrot> found = FindMinibrotInView(here, c, m_view.Limit());
    // Ends before the result is examined, so both outcomes restore the cursor.
    DocHost().EndWaitCursor();
    if (!found) {
        return Problem::Of(
            Problem::Kind::NotFound,
            Zelvan::tr("Aucun mini-ensemble n'a été trouvé près de ce point (période %1 au "
                       "plus).")
                .arg(m_view.Limit()));
    }
    const FractalView there = FractalView::OfDeep(MinibrotView(here, *found), Params());
    return CommitView(there.WithColouring(m_view.Colouring()));
}
