/*
 * Moves and resizes a rectangle from pointer positions and works out where its eight handles lie.
 * BeginTrack or BeginRubberBand records the start rectangle, start point and clip; TrackMove
 * rebuilds m_rect from those, and EndTrack or CancelTrack clears the handle that marks a drag in
 * progress. Right may be less than left, so hit tests use a normalised copy while the drag works
 * on the raw edges.
 */
#include "rect_tracker.h"

#include <algorithm>
#include <cstdlib>

unsigned CRectTracker::GetHandleMask() const {
    unsigned mask = 0x0F;
    const int size = m_nHandleSize * 3;
    // 0x50 is bits 4 and 6, top and bottom; 0xA0 below is bits 5 and 7, right and left. With
    // handle size 4 a side must be at least 17 long.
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
    // With edges 10 and 50 and size 4, outside handles start at 7 and 49, each sharing one pixel
    // with the rectangle; inside ones start at 10 and 46, the middle one at 28.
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

namespace {

bool Contains(const CRect& r, QPoint p) {
    return p.x() >= r.left && p.x() < r.right && p.y() >= r.top && p.y() < r.bottom;
}

QPoint Clamp(QPoint p, const CRect& clip) {
    // std::clamp needs its low bound not above the high one, so an empty clip pins the point to
    // its low edge.
    return QPoint(std::clamp(p.x(), clip.left, std::max(clip.left, clip.right - 1)),
                  std::clamp(p.y(), clip.top, std::max(clip.top, clip.bottom - 1)));
}

// Which edges a handle moves: -1 the low edge, 1 the high one, 0 none.
constexpr int kMovesX[8] = {-1, 1, 1, -1, 0, 1, 0, -1};
constexpr int kMovesY[8] = {-1, -1, 1, 1, -1, 0, 1, 0};

}  // namespace

int CRectTracker::HitTestHandles(QPoint point) const {
    const unsigned mask = GetHandleMask();
    // Handles are tried before the inside, lower numbers first, so a corner wins where handles
    // overlap.
    for (int i = 0; i < 8; ++i) {
        if ((mask & (1u << i)) && Contains(GetHandleRect(i), point))
            return i;
    }
    CRect inside = m_rect;
    inside.NormalizeRect();
    return Contains(inside, point) ? hitMiddle : hitNothing;
}

int CRectTracker::HitTest(QPoint point) const {
    return HitTestHandles(point);
}

int CRectTracker::NormalizeHit(int handle) const {
    if (handle < 0 || handle >= 8)
        return handle;
    // Swap the sides of a handle for each inverted direction.
    int x = kMovesX[handle], y = kMovesY[handle];
    // With a negative width, handle 0 at (-1, -1) becomes (1, -1), which is handle 1.
    if (m_rect.Width() < 0)
        x = -x;
    if (m_rect.Height() < 0)
        y = -y;
    for (int i = 0; i < 8; ++i) {
        if (kMovesX[i] == x && kMovesY[i] == y)
            return i;
    }
    return handle;
}

bool CRectTracker::BeginTrack(QPoint point, bool allowInvert, const CRect& clip) {
    const int handle = HitTest(point);
    if (handle < 0)
        return false;
    m_nTrackHandle = handle;
    m_bAllowInvert = allowInvert;
    m_rectStart = m_rect;
    m_rectClip = clip;
    m_ptStart = Clamp(point, clip);
    return true;
}

void CRectTracker::BeginRubberBand(QPoint point, bool allowInvert, const CRect& clip) {
    const QPoint p = Clamp(point, clip);
    // Starts with zero size, so a click without a move makes EndTrack return false.
    m_rect = {p.x(), p.y(), p.x(), p.y()};
    m_nTrackHandle = hitBottomRight;
    m_bAllowInvert = allowInvert;
    m_rectStart = m_rect;
    m_rectClip = clip;
    m_ptStart = p;
}

void CRectTracker::TrackMove(QPoint point, bool shiftDown) {
    if (!IsTracking())
        return;
    const QPoint d = Clamp(point, m_rectClip) - m_ptStart;
    const CRect old = m_rect;
    // Each move applies the whole offset to the start rectangle, so nothing accumulates and an
    // edge held at the minimum follows again when the pointer returns.
    CRect r = m_rectStart;
    if (m_nTrackHandle == hitMiddle) {
        r.OffsetRect(d);
    } else {
        const int mx = kMovesX[m_nTrackHandle], my = kMovesY[m_nTrackHandle];
        (mx < 0 ? r.left : r.right) += mx != 0 ? d.x() : 0;
        (my < 0 ? r.top : r.bottom) += my != 0 ? d.y() : 0;
        // An edge dragged past the fixed one stops on it: 10 to 50 with the right edge moved by
        // -60 gives right = 10. AdjustRect counts zero width as positive, so a minimum of 8 then
        // makes it 18.
        if (!m_bAllowInvert) {
            if (r.right < r.left)
                (mx < 0 ? r.left : r.right) = mx < 0 ? r.right : r.left;
            if (r.bottom < r.top)
                (my < 0 ? r.top : r.bottom) = my < 0 ? r.bottom : r.top;
        }
        // Not for hitMiddle: its value 8 lies beyond the eight-entry tables that AdjustRect reads.
        AdjustRect(m_nTrackHandle, r);
    }
    m_rect = r;
    OnChangedRect(old, shiftDown);
}

void CRectTracker::AdjustRect(int handle, CRect& r) const {
    // The dragged edge keeps the minimum extent from the fixed one, on its own side.
    const int mx = kMovesX[handle], my = kMovesY[handle];
    if (mx != 0 && std::abs(r.Width()) < m_sizeMin.width()) {
        const int sign = (r.Width() < 0) ? -1 : 1;
        if (mx > 0)
            r.right = r.left + sign * m_sizeMin.width();
        else
            r.left = r.right - sign * m_sizeMin.width();
    }
    if (my != 0 && std::abs(r.Height()) < m_sizeMin.height()) {
        const int sign = (r.Height() < 0) ? -1 : 1;
        if (my > 0)
            r.bottom = r.top + sign * m_sizeMin.height();
        else
            r.top = r.bottom - sign * m_sizeMin.height();
    }
}

bool CRectTracker::EndTrack() {
    m_nTrackHandle = hitNothing;
    return !(m_rect == m_rectStart);
}

void CRectTracker::CancelTrack() {
    m_rect = m_rectStart;
    m_nTrackHandle = hitNothing;
}
