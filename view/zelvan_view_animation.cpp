#include "zelvan_doc.h"
#include "zelvan_view.h"

void CZelvanView::OnFractalCreateAnimation() {
    CZelvanDoc* doc = GetDocument();
    if (!doc)
        return;
    FractalView end = doc->View();
    if (HasSelection()) {
        // The dotted outline stays on screen until the next paint.
        CRect r = m_selectionTracker.m_rect;
        r.NormalizeRect();
        end = doc->View().WindowOfPixels({r.left, r.top, r.right, r.bottom});
        ClearSelection();
    }
    doc->CreateAnimation(end);
}
