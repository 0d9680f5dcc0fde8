#include "zelvan_doc.h"
#include "zelvan_view.h"

void CZelvanView::OnFractalCreateAnimation() {
    CZelvanDoc* doc = GetDocument();
    if (!doc)
        return;
    const FractalParams& p = doc->Params();
    ComplexWindow end{p.x1, p.y1, p.x2, p.y2};
    if (HasSelection()) {
        // The dotted outline stays on screen until the next paint.
        end = WindowOfRect(m_selectionTracker.m_rect);
        ClearSelection();
    }
    doc->CreateAnimation(end.x1, end.y1, end.x2, end.y2);
}
