#include "zelvan_doc.h"
#include "zelvan_view.h"

void CZelvanView::OnFractalCreateAnimation() {
    CZelvanDoc* doc = GetDocument();
    if (!doc)
        return;
    const FractalParams& p = doc->Params();
    ComplexWindow end{p.x1, p.y1, p.x2, p.y2};
    // Past the zoom limit the end is worked out in full precision from the pixels.
    std::optional<DeepView> deepEnd;
    if (doc->Deep())
        deepEnd = doc->Deep();
    if (HasSelection()) {
        // The dotted outline stays on screen until the next paint.
        CRect r = m_selectionTracker.m_rect;
        r.NormalizeRect();
        end = WindowOfRect(r);
        FractalParams record = p;
        record.x1 = end.x1, record.y1 = end.y1;
        record.x2 = end.x2, record.y2 = end.y2;
        if (doc->ZoomGoesDeep(record)) {
            deepEnd = ZoomDeepRect(doc->CurrentAsDeep(), {r.left, r.top, r.right, r.bottom},
                                   std::max(1, r.Width()), std::max(1, r.Height()));
        }
        ClearSelection();
    }
    if (deepEnd)
        doc->CreateAnimation(*deepEnd);
    else
        doc->CreateAnimation(end.x1, end.y1, end.x2, end.y2);
}
