#pragma once

#include <QAbstractScrollArea>
#include <QTransform>

#include "cmd_target.h"
#include "update_hints.h"

class CDocument;
class QPainter;
class QSinglePointEvent;

// A view of a document in a scrolling window: logical coordinates are those of the
// document's picture, shifted by the scroll position. Both count device pixels, so that a
// picture is drawn one pixel to one pixel of the screen at any scale factor; Qt's own
// coordinates (events, widget sizes) are converted with DevicePoint and DeviceClientSize.
class CScrollView : public QAbstractScrollArea, public CCmdTarget {
    Q_OBJECT
  public:
    CScrollView();
    ~CScrollView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    void AttachDocument(CDocument* document);
    // Detaches from the document and closes the window that holds the view.
    void CloseFrame();

    virtual void OnInitialUpdate();
    // Hint 0: the document was replaced; any other hint is a set of redraw flags.
    virtual void OnUpdate(CScrollView* sender, int hint);

    void SetScrollSizes(QSize total);
    QSize GetTotalSize() const { return m_totalSize; }
    QPoint GetDeviceScrollPosition() const;
    // A position in the viewport's (Qt's) coordinates in device pixels, and back.
    QPoint DevicePoint(QPointF viewportPoint) const;
    QPoint ViewportPoint(QPoint devicePoint) const;
    // The device pixel under the pointer of a mouse or wheel event on the viewport.
    QPoint DevicePoint(const QSinglePointEvent& event) const;
    // The device pixel of the client area under the pointer now.
    QPoint PointerDevicePoint() const;
    QSize DeviceClientSize() const;
    // The painter's transform for drawing in device pixels of the client area.
    QTransform ClientTransform() const;
    void ScrollToDevicePosition(QPoint position);
    void RedrawWindow(int flags);

  protected:
    // Paints in logical coordinates; the painter is already shifted by the scroll position.
    virtual void OnDraw(QPainter& painter) = 0;
    // Paints the background in client coordinates, before OnDraw.
    virtual void OnEraseBkgnd(QPainter& painter) { (void)painter; }

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

  private:
    // The position of the pointer in the viewport's coordinates, fraction included.
    static QPointF ViewportPosition(const QSinglePointEvent& event);
    void UpdateScrollBars();

    CDocument* m_pDocument = nullptr;
    QSize m_totalSize{0, 0};
    // Where the last mouse event over the viewport found the pointer: the cursor's position
    // as Qt gives it (whole logical pixels), the viewport's origin on the screen then, and
    // the position in the viewport with the fraction a dense screen gives.
    QPoint m_ptPointerCursor{-1, -1};
    QPoint m_ptPointerOrigin;
    QPointF m_ptPointer;
};
