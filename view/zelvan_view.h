#pragma once

#include <QString>

#include "scroll_view.h"
#include "view_trackers.h"

class CZelvanDoc;

// The view of a fractal: the image 1:1 at the scroll offset, with the size handle, the
// zoom selection and the axes drawn over it.
class CZelvanView : public CScrollView {
    Q_OBJECT
  public:
    CZelvanView();

    CZelvanDoc* GetDocument() const;
    void OnInitialUpdate() override;
    void OnUpdate(CScrollView* sender, int hint) override;
    // Hands the selection, or else the current window, to the document's animation export.
    void OnFractalCreateAnimation();

    bool HasSelection() const { return m_selectionTracker.m_rect.left >= 0; }
    void ClearSelection() { m_selectionTracker.m_rect = kNoSelection; }

    static constexpr CRect kNoSelection{-1000, -1000, -1000, -1000};

    QString m_strStatus;
    CImageSizeTracker m_sizeTracker;
    CSelectionTracker m_selectionTracker;
    bool m_bTracking = false;
    bool m_bShowAxes = false;

  protected:
    void OnDraw(QPainter& painter) override;
    void OnEraseBkgnd(QPainter& painter) override;

  private:
    void DrawImage(QPainter& painter) const;
    void DrawSizeTracker(QPainter& painter) const;
    void DrawSelection(QPainter& painter) const;
    void DrawAxes(QPainter& painter) const;
};
