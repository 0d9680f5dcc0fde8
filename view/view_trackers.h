#pragma once

#include "rect_tracker.h"

// The view's trackers: whether the four-way move cursor shows over the inside.
class CViewTracker : public CRectTracker {
  public:
    ~CViewTracker() override = default;
    bool m_bShowMoveCursor = false;
};

// The handle at the image's bottom-right corner that resizes the image, keeping the
// shape of the document's window.
class CImageSizeTracker : public CViewTracker {
  public:
    unsigned GetHandleMask() const override { return 4; }
    void OnChangedRect(const CRect& old, bool shiftDown) override;
    double m_dAspectRatio = 1.0;  // the window's (x2 - x1) / (y2 - y1)
};

// The zoom selection, clipped to the image and squared while Shift is down.
class CSelectionTracker : public CViewTracker {
  public:
    void OnChangedRect(const CRect& old, bool shiftDown) override;
    CRect m_rectClip;
};
