// Navigation beyond the selection rectangle: the wheel zooms around the pointer, Ctrl++ and
// Ctrl+- around the centre, the middle button drags the view. While the new image computes,
// the one before stays visible, scaled or moved, where no new row has arrived yet.
#include <QMouseEvent>
#include <QWheelEvent>

#include "dib_picture.h"
#include "document_host.h"
#include "resource_ids.h"
#include "zelvan_doc.h"
#include "zelvan_view.h"

namespace {

// One notch of a usual wheel; smooth-scrolling devices send parts of it.
constexpr int kNotch = 120;

// The map of the pixels of an image onto those of the image zoomed by factor around q.
QTransform ZoomMap(QPoint q, double factor) {
    return QTransform(factor, 0, 0, factor, q.x() * (1 - factor), q.y() * (1 - factor));
}

}  // namespace

void CZelvanView::ShowNavigated(const std::function<Problem()>& navigate, const QTransform& map) {
    CZelvanDoc* doc = GetDocument();
    // Over a preview that is still on screen the maps add up; the oldest picture stays.
    QImage before = m_preview.isNull() ? CopyImage(doc->Image()) : m_preview;
    const QTransform composed = m_preview.isNull() ? map : m_previewMap * map;
    const uint64_t shown = doc->ViewsShown();
    const Problem problem = navigate();
    if (!problem.ok())
        DocHost().Report(problem);
    if (doc->ViewsShown() == shown)
        return;
    ClearSelection();
    m_preview = std::move(before);
    m_previewMap = composed;
    viewport()->update();
}

void CZelvanView::ZoomAround(QPoint q, double factor, bool burst, ZoomAnchor anchor) {
    CZelvanDoc* doc = GetDocument();
    if (!doc || doc->IsAnimating())
        return;
    ShowNavigated([&] { return doc->ZoomAround(q.x(), q.y(), factor, burst, anchor); },
                  ZoomMap(q, factor));
}

QPoint CZelvanView::VisibleCentre() const {
    const FractalParams& p = GetDocument()->Params();
    const QRect visible =
        QRect(GetDeviceScrollPosition(), DeviceClientSize()) & QRect(0, 0, p.width, p.height);
    return visible.topLeft() + QPoint(visible.width() / 2, visible.height() / 2);
}

void CZelvanView::OnFractalLocateMinibrot() {
    CZelvanDoc* doc = GetDocument();
    if (!doc || doc->IsAnimating())
        return;
    const QPoint q = m_pointerPixel.value_or(VisibleCentre());
    const Problem problem = doc->ZoomToMinibrot(q.x(), q.y());
    if (!problem.ok())
        DocHost().Report(problem);
}

void CZelvanView::wheelEvent(QWheelEvent* event) {
    CZelvanDoc* doc = GetDocument();
    if (!doc || m_drag != Drag::None) {
        event->ignore();
        return;
    }
    event->accept();
    m_nWheelDelta += event->angleDelta().y();
    const QPoint q = DevicePoint(*event) + GetDeviceScrollPosition();
    while (m_nWheelDelta >= kNotch || m_nWheelDelta <= -kNotch) {
        const bool in = m_nWheelDelta > 0;
        m_nWheelDelta += in ? -kNotch : kNotch;
        ZoomAround(q, in ? 2.0 : 0.5, true);
    }
}

void CZelvanView::BeginPan(QPoint client) {
    CZelvanDoc* doc = GetDocument();
    if (!doc || doc->IsAnimating())
        return;
    m_drag = Drag::Pan;
    m_panStart = client;
    m_preview = CopyImage(doc->Image());
    m_previewMap = QTransform();
    viewport()->setCursor(Qt::ClosedHandCursor);
}

void CZelvanView::EndPan(QPoint client) {
    m_drag = Drag::None;
    viewport()->unsetCursor();
    const QPoint d = client - m_panStart;
    CZelvanDoc* doc = GetDocument();
    m_preview = QImage();
    if (!doc || d.isNull()) {
        viewport()->update();
        return;
    }
    // The picture follows the pointer by whole pixels.
    ShowNavigated([&] { return doc->Pan(d.x(), d.y()); }, QTransform::fromTranslate(d.x(), d.y()));
}
