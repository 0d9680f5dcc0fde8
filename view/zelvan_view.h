#pragma once

#include <QImage>
#include <QString>
#include <QTransform>
#include <functional>
#include <optional>

#include "fractal_params.h"
#include "fractal_view.h"
#include "problem.h"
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
    // Hands the selection, or else the current view, to the document's animation export.
    void OnFractalCreateAnimation();
    // Zooms to the minibrot nearest the pointer while it is over the image (as the last
    // mouse move found it), or else nearest the centre of the visible part of the image.
    void OnFractalLocateMinibrot();

    bool HasSelection() const { return m_selectionTracker.m_rect.left >= 0; }
    void ClearSelection() { m_selectionTracker.m_rect = kNoSelection; }

    // The point read-out for the pixel q of the image (pane 200), probing the document.
    void OnMouseMove(QPoint client);

    static constexpr CRect kNoSelection{-1000, -1000, -1000, -1000};

    QString m_strStatus;
    QString m_strStatusTip;  // a deep view's whole coordinates
    CImageSizeTracker m_sizeTracker;
    CSelectionTracker m_selectionTracker;
    bool m_bTracking = false;
    bool m_bShowAxes = false;

  protected:
    void OnDraw(QPainter& painter) override;
    void OnEraseBkgnd(QPainter& painter) override;

    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

  private:
    enum class Drag { None, Size, Selection, Pan };

    // --- navigation beyond the rectangle: wheel, keyboard zoom, middle-button pan ---
    // Zooms by factor (2 in, 0.5 out) keeping the point of image pixel q where it is; the
    // notches of a burst make one view.
    void ZoomAround(QPoint q, double factor, bool burst, ZoomAnchor anchor = ZoomAnchor::Sample);
    // The image pixel at the centre of the visible part of the image.
    QPoint VisibleCentre() const;
    void BeginPan(QPoint client);
    void EndPan(QPoint client);
    // navigate has the document show a new view (or, in a burst, one in place of the last),
    // and the picture before it stays visible, moved by map, until the new rows cover it;
    // nothing changes when no view is shown.
    void ShowNavigated(const std::function<Problem()>& navigate, const QTransform& map);
    // Shows the read-out of image pixel q in the point pane and its tip; returns the point.
    ComplexPoint ShowReadOut(QPoint q);
    // What a deep view's pixel took in full precision has come: the pointer's read-out and
    // orbit are shown with it while the pointer is over the image.
    void OnPointProbed();
    void OnLButtonDown(QPoint client);
    void EndSelectionDrag(bool cancelled);
    void EndSizeDrag(bool cancelled);
    void OnLButtonDblClk(QPoint client, bool shift);
    void OnRButtonDown(QPoint client, bool shift);
    void UpdateCursor(QPoint client);
    // The held-down flag of an arrow key, or null for another key.
    bool* ArrowFlag(int key);
    bool SetTrackerCursor(const CViewTracker& tracker, QPoint point);
    QString ZoomText() const;
    void OnEditCopy();
    void OnViewGoto();
    void DrawImage(QPainter& painter, bool computing) const;
    // The picture before a navigation, over the rows from fromRow down.
    void DrawPreview(QPainter& painter, int fromRow) const;
    void DrawSizeTracker(QPainter& painter) const;
    void DrawSelection(QPainter& painter) const;
    void DrawAxes(QPainter& painter) const;
    void DrawTracking(QPainter& painter) const;

    Drag m_drag = Drag::None;
    // The picture before a navigation, and where its pixels go in the new image.
    mutable QImage m_preview;
    QTransform m_previewMap;
    QPoint m_panStart;
    // Wheel turns not yet a whole notch (smooth-scrolling devices send parts of one).
    int m_nWheelDelta = 0;
    // The image pixel where the last mouse move over the viewport found the pointer, while
    // it was over the image and has not left the viewport since (to reach a menu, say).
    std::optional<QPoint> m_pointerPixel;
    // Arrow keys held down, for nudging the pointer.
    bool m_bLeft = false, m_bRight = false, m_bUp = false, m_bDown = false;
};
