#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <utility>

// A rectangle by its four edges; right and bottom lie just outside it.
struct CRect {
    int left = 0, top = 0, right = 0, bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    void NormalizeRect() {
        if (left > right)
            std::swap(left, right);
        if (top > bottom)
            std::swap(top, bottom);
    }
    void OffsetRect(QPoint d) {
        left += d.x(), right += d.x();
        top += d.y(), bottom += d.y();
    }
    void InflateRect(int dx, int dy) {
        left -= dx, right += dx;
        top -= dy, bottom += dy;
    }
    QRect ToQRect() const { return QRect(left, top, right - left, bottom - top); }
    bool operator==(const CRect&) const = default;
};

// A rectangle the user can move and resize by its handles. Handles are numbered 0 top-left,
// 1 top-right, 2 bottom-right, 3 bottom-left, 4 top, 5 right, 6 bottom, 7 left, 8 inside.
class CRectTracker {
  public:
    enum StyleFlags {
        solidLine = 1,
        dottedLine = 2,
        hatchedBorder = 4,
        resizeInside = 8,
        resizeOutside = 16,
        hatchInside = 32,
    };
    enum TrackerHit {
        hitNothing = -1,
        hitTopLeft = 0,
        hitTopRight = 1,
        hitBottomRight = 2,
        hitBottomLeft = 3,
        hitTop = 4,
        hitRight = 5,
        hitBottom = 6,
        hitLeft = 7,
        hitMiddle = 8,
    };

    virtual ~CRectTracker() = default;

    // The handle under point (client coordinates of the rectangle), hitMiddle inside, or
    // hitNothing. HitTestHandles looks at the shown handles and the inside only.
    int HitTest(QPoint point) const;
    int HitTestHandles(QPoint point) const;
    // The handle as if the rectangle were normalised (an inverted rectangle swaps sides).
    int NormalizeHit(int handle) const;

    // A drag, driven by the owner's mouse events: it starts at point on a handle (or the
    // inside, which moves the whole rectangle), follows each move with AdjustRect then
    // OnChangedRect, and ends on release; Cancel restores the rectangle it started from.
    // Positions are kept within clip, the rectangle the pointer is confined to.
    bool BeginTrack(QPoint point, bool allowInvert, const CRect& clip);
    // A new rectangle from point, dragged by its opposite corner.
    void BeginRubberBand(QPoint point, bool allowInvert, const CRect& clip);
    void TrackMove(QPoint point, bool shiftDown);
    // Ends the drag; true when the rectangle differs from the one it started from.
    bool EndTrack();
    void CancelTrack();
    bool IsTracking() const { return m_nTrackHandle != hitNothing; }

    // Keeps the minimum size while a handle is dragged.
    virtual void AdjustRect(int handle, CRect& rect) const;
    // Called after every change of the rectangle during a drag.
    virtual void OnChangedRect(const CRect& old, bool shiftDown) {
        (void)old;
        (void)shiftDown;
    }

    // Bit i set: handle i is shown. By default the corners, and the middle handles of the
    // sides that are long enough for them.
    virtual unsigned GetHandleMask() const;
    virtual int GetHandleSize() const { return m_nHandleSize; }
    // The square of handle i, around the normalised rectangle.
    CRect GetHandleRect(int handle) const;

    CRect m_rect;
    unsigned m_nStyle = 0;
    QSize m_sizeMin{0, 0};
    // The system's in-place border width.
    int m_nHandleSize = 4;

  private:
    int m_nTrackHandle = hitNothing;
    bool m_bAllowInvert = false;
    CRect m_rectStart;
    CRect m_rectClip;
    QPoint m_ptStart;
};
