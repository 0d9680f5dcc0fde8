#include "rect_tracker.h"

#include <cstdlib>

unsigned CRectTracker::GetHandleMask() const {
    unsigned mask = 0x0F;
    const int size = m_nHandleSize * 3;
    if (std::abs(m_rect.Width()) - size > 4)
        mask |= 0x50;
    if (std::abs(m_rect.Height()) - size > 4)
        mask |= 0xA0;
    return mask;
}

CRect CRectTracker::GetHandleRect(int handle) const {
    CRect r = m_rect;
    r.NormalizeRect();
    const int size = GetHandleSize();
    const bool outside = (m_nStyle & resizeOutside) != 0;
    // Where each handle sits along x and y: -1 the low edge, 0 the middle, 1 the high edge.
    static constexpr int kX[8] = {-1, 1, 1, -1, 0, 1, 0, -1};
    static constexpr int kY[8] = {-1, -1, 1, 1, -1, 0, 1, 0};
    auto place = [&](int where, int low, int high) {
        if (where == 0)
            return (low + high - size) / 2;
        if (outside)
            return where < 0 ? low - size + 1 : high - 1;
        return where < 0 ? low : high - size;
    };
    CRect h;
    h.left = place(kX[handle], r.left, r.right);
    h.top = place(kY[handle], r.top, r.bottom);
    h.right = h.left + size;
    h.bottom = h.top + size;
    return h;
}
