#pragma once

#include <QAbstractScrollArea>
#include <QTransform>

#include "cmd_target.h"
#include "update_hints.h"

class CDocument;
class QPainter;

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

  private:
    void UpdateScrollBars();

    CDocument* m_pDocument = nullptr;
    QSize m_totalSize{0, 0};
};
