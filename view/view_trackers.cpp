/*
 * Corrects a tracker's rectangle after a change, either to a fixed aspect ratio or to a square and
 * a clip box.
 */
#include "view_trackers.h"

#include <algorithm>
#include <cstdlib>

#include "fractal_params.h"

void CImageSizeTracker::OnChangedRect(const CRect&, bool) {
    const double right = m_rect.right, bottom = m_rect.bottom;
    // The rectangle only grows: at ratio 2, 300 x 100 gets bottom 150 and 100 x 100 gets right
    // 200.
    if (right / bottom < m_dAspectRatio) {
        m_rect.right = TruncateToInt32(bottom * m_dAspectRatio);
    } else {
        m_rect.bottom = TruncateToInt32(right / m_dAspectRatio);
    }
}

void CSelectionTracker::OnChangedRect(const CRect&, bool shiftDown) {
    CRect& r = m_rect;
    if (shiftDown) {
        const int w = std::abs(r.right - r.left), h = std::abs(r.bottom - r.top);
        // The longer side shrinks, left and top staying put: left 10, right 50, height 20 gives
        // right 30.
        if (w > h) {
            r.right = r.left < r.right ? r.left + h : r.left - h;
        } else {
            r.bottom = r.top < r.bottom ? r.top + w : r.top - w;
        }
    }
    if (!r.IsRectEmpty()) {
        CRect clipped{std::max(r.left, m_rectClip.left), std::max(r.top, m_rectClip.top),
                      std::min(r.right, m_rectClip.right), std::min(r.bottom, m_rectClip.bottom)};
        r = clipped.IsRectEmpty() ? CRect{} : clipped;
    }
}
