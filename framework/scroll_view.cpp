#include "scroll_view.h"

#include <QCursor>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "command_event.h"
#include "document.h"
#include "mdi_frame.h"
#include "win_app.h"

namespace {

// A position that Qt divided by the scale factor comes back a hair below the device pixel it
// started from when multiplied again (a pointer at device pixel 101 is at 67.333... logical
// pixels at a factor of 1.5): the whole pixel wins.
constexpr qreal kWholePixelSnap = 1.0 / 1024;

int DeviceCoordinate(qreal logical, qreal ratio) {
    return int(std::floor(logical * ratio + kWholePixelSnap));
}

// The window that was active last before current, among those shown.
QMdiSubWindow* PreviouslyActive(const QMdiArea& area, const QMdiSubWindow* current) {
    const QList<QMdiSubWindow*> history = area.subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = history.rbegin(); it != history.rend(); ++it) {
        if (*it != current && !(*it)->isHidden())
            return *it;
    }
    return nullptr;
}

}  // namespace

CScrollView::CScrollView() {
    setFrameShape(QFrame::NoFrame);
    // The view paints every pixel itself; nothing is cleared for it.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_NoSystemBackground);
}

CScrollView::~CScrollView() {
    if (m_pDocument) {
        auto& views = m_pDocument->m_views;
        views.erase(std::remove(views.begin(), views.end(), this), views.end());
    }
}

void CScrollView::AttachDocument(CDocument* document) {
    m_pDocument = document;
    document->m_views.push_back(this);
}

void CScrollView::CloseFrame() {
    if (m_pDocument) {
        auto& views = m_pDocument->m_views;
        views.erase(std::remove(views.begin(), views.end(), this), views.end());
        m_pDocument = nullptr;
    }
    QWidget* w = parentWidget();
    while (w && !qobject_cast<QMdiSubWindow*>(w))
        w = w->parentWidget();
    if (auto* frame = qobject_cast<QMdiSubWindow*>(w)) {
        // Out of the area at once, so that the next window becomes the active one now; it
        // takes over a maximised window's state, as the title bar and the menus expect.
        const bool maximised = frame->isMaximized();
        QMdiArea* area = frame->mdiArea();
        if (area) {
            // The window the user was in before this one comes back, not the one Qt would
            // pick, which follows the order the windows were opened in.
            if (area->activeSubWindow() == frame) {
                if (QMdiSubWindow* previous = PreviouslyActive(*area, frame))
                    area->setActiveSubWindow(previous);
            }
            area->removeSubWindow(frame);
        }
        frame->hide();
        frame->deleteLater();
        QMdiSubWindow* next = area ? area->activeSubWindow() : nullptr;
        if (maximised && next && !next->isMaximized())
            next->showMaximized();
    }
}

QPointF CScrollView::ViewportPosition(const QSinglePointEvent& event) {
    // On its way from the window to the widget Qt rounds a mouse event's position to whole
    // logical pixels; the position in the window keeps the fraction, and the widget lies a
    // whole number of logical pixels into the window. An event sent to the widget itself
    // carries the same position in both.
    const QPointF scene = event.scenePosition();
    return QPointF(event.position().toPoint()) + (scene - QPointF(scene.toPoint()));
}

void CScrollView::OnInitialUpdate() {
    // A derived OnUpdate gets hint 0 here to set itself up; the base one ignores that hint.
    OnUpdate(nullptr, 0);
}

void CScrollView::OnUpdate(CScrollView*, int hint) {
    if (hint != 0)
        RedrawWindow(hint);
}

void CScrollView::SetScrollSizes(QSize total) {
    m_totalSize = total;
    UpdateScrollBars();
}

QPoint CScrollView::GetDeviceScrollPosition() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

QPoint CScrollView::DevicePoint(QPointF viewportPoint) const {
    const qreal ratio = viewport()->devicePixelRatioF();
    return {DeviceCoordinate(viewportPoint.x(), ratio), DeviceCoordinate(viewportPoint.y(), ratio)};
}

QPoint CScrollView::DevicePoint(const QSinglePointEvent& event) const {
    return DevicePoint(ViewportPosition(event));
}

QPoint CScrollView::PointerDevicePoint() const {
    const QPoint cursor = QCursor::pos();
    // Qt's cursor position has no fraction: while the pointer stays where the last mouse
    // event found it, that event tells the device pixel.
    if (cursor == m_ptPointerCursor && viewport()->mapToGlobal(QPoint(0, 0)) == m_ptPointerOrigin)
        return DevicePoint(m_ptPointer);
    return DevicePoint(viewport()->mapFromGlobal(cursor));
}

QPoint CScrollView::ViewportPoint(QPoint devicePoint) const {
    const qreal ratio = viewport()->devicePixelRatioF();
    return {int(std::floor(devicePoint.x() / ratio)), int(std::floor(devicePoint.y() / ratio))};
}

QSize CScrollView::DeviceClientSize() const {
    const qreal ratio = viewport()->devicePixelRatioF();
    // Rounded up to count a partly covered pixel: 801 wide at 1.25 is 1001.25, so 1002.
    return {int(std::ceil(viewport()->width() * ratio)),
            int(std::ceil(viewport()->height() * ratio))};
}

QTransform CScrollView::ClientTransform() const {
    const qreal ratio = viewport()->devicePixelRatioF();
    // Undoes the scale Qt applies for the screen, so one unit is one device pixel.
    return QTransform::fromScale(1 / ratio, 1 / ratio);
}

void CScrollView::ScrollToDevicePosition(QPoint position) {
    // The bars clamp to their range, so a new picture size must go to SetScrollSizes first.
    horizontalScrollBar()->setValue(position.x());
    verticalScrollBar()->setValue(position.y());
}

void CScrollView::RedrawWindow(int flags) {
    // Every paint erases what lies outside the picture, so the erase flag needs no work.
    if (flags & RDW_UPDATENOW) {
        viewport()->repaint();
    } else if (flags & RDW_INVALIDATE) {
        viewport()->update();
    }
}

void CScrollView::UpdateScrollBars() {
    // The scroll bars count device pixels too.
    const QSize page = DeviceClientSize();
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    // A picture 1000 wide in a page of 800 scrolls from 0 to 200; one that fits gets the range 0
    // to 0.
    h->setRange(0, std::max(0, m_totalSize.width() - page.width()));
    v->setRange(0, std::max(0, m_totalSize.height() - page.height()));
    h->setPageStep(page.width());
    v->setPageStep(page.height());
    h->setSingleStep(std::max(1, page.width() / 10));
    v->setSingleStep(std::max(1, page.height() / 10));
}

void CScrollView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.setTransform(ClientTransform());
    OnEraseBkgnd(painter);
    // Comes after the scale, so the shift counts device pixels, and after the background, which
    // therefore does not scroll.
    painter.translate(-GetDeviceScrollPosition());
    OnDraw(painter);
}

void CScrollView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void CScrollView::scrollContentsBy(int, int) {
    viewport()->update();
}

bool CScrollView::viewportEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: {
            const auto& mouse = *static_cast<QMouseEvent*>(event);
            m_ptPointerCursor = mouse.globalPosition().toPoint();
            m_ptPointerOrigin = viewport()->mapToGlobal(QPoint(0, 0));
            m_ptPointer = ViewportPosition(mouse);
            break;
        }
        default:
            break;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

bool CScrollView::event(QEvent* event) {
    if (event->type() == CommandEvent::kType) {
        if (CMDIFrameWnd* frame = AfxGetMainWnd()) {
            frame->Execute(static_cast<CommandEvent*>(event)->m_nID, this);
        }
        return true;
    }
    return QAbstractScrollArea::event(event);
}
