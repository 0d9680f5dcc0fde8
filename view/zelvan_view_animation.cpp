#include "zelvan_doc.h"
#include "zelvan_view.h"

void CZelvanView::OnFractalCreateAnimation() {
    CZelvanDoc* doc = GetDocument();
    if (!doc)
        return;
    const FractalParams& p = doc->Params();
    double x1 = p.x1, y1 = p.y1, x2 = p.x2, y2 = p.y2;
    if (HasSelection()) {
        // The selection's lower-left and upper-right corners, in whichever direction it
        // was drawn. The dotted outline stays on screen until the next paint.
        CRect r = m_selectionTracker.m_rect;
        r.NormalizeRect();
        const ComplexPoint lowerLeft = PixelToComplex(p, r.left, r.bottom);
        const ComplexPoint upperRight = PixelToComplex(p, r.right, r.top);
        x1 = lowerLeft.re, y1 = lowerLeft.im;
        x2 = upperRight.re, y2 = upperRight.im;
        ClearSelection();
    }
    doc->CreateAnimation(x1, y1, x2, y2);
}
