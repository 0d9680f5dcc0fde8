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
// Notches this close to the one before make one view together.
constexpr qint64 kBurstMilliseconds = 600;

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
    const Problem problem = navigate();
    if (!problem.ok()) {
        DocHost().Report(problem);
        return;
    }
    m_preview = std::move(before);
    m_previewMap = composed;
    viewport()->update();
}

void CZelvanView::ZoomAround(QPoint q, double factor, bool burst) {
    CZelvanDoc* doc = GetDocument();
    if (!doc || doc->IsAnimating())
        return;
    const FractalParams& p = doc->Params();
    const ComplexPoint c = PixelToComplex(p, q.x(), q.y());
    FractalParams record = p;
    record.x1 = c.re + (p.x1 - c.re) / factor;
    record.x2 = c.re + (p.x2 - c.re) / factor;
    record.y1 = c.im + (p.y1 - c.im) / factor;
    record.y2 = c.im + (p.y2 - c.im) / factor;
    const bool deep = doc->ZoomGoesDeep(record);
    if (!deep && !(record.x2 > record.x1))
        return;
    const bool inPlace = burst && m_lastNotch.isValid() &&
                         m_lastNotch.elapsed() < kBurstMilliseconds &&
                         doc->ViewsShown() == m_notchView;
    ClearSelection();
    if (deep) {
        // Worked out in full precision from the pixel, not from the rounded window.
        ShowNavigated([&] { return doc->ZoomDeepAround(q.x(), q.y(), factor, inPlace); },
                      ZoomMap(q, factor));
    } else {
        ShowNavigated(
            [&] { return inPlace ? doc->RecomputeRecord(record) : doc->CommitRecord(record); },
            ZoomMap(q, factor));
    }
    m_notchView = doc->ViewsShown();
    if (burst)
        m_lastNotch.start();
    else
        m_lastNotch.invalidate();
}

QPoint CZelvanView::VisibleCentre() const {
    const FractalParams& p = GetDocument()->Params();
    const QRect visible =
        QRect(GetDeviceScrollPosition(), DeviceClientSize()) & QRect(0, 0, p.width, p.height);
    return visible.topLeft() + QPoint(visible.width() / 2, visible.height() / 2);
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
    // The picture follows the pointer by whole pixels: the new window is the old one's
    // pixel rectangle moved the other way.
    const FractalParams& p = doc->Params();
    if (doc->Deep()) {
        ClearSelection();
        ZoomDeep({-d.x(), -d.y(), p.width - d.x(), p.height - d.y()}, false);
        return;
    }
    const ComplexWindow w = WindowOfRect({-d.x(), -d.y(), p.width - d.x(), p.height - d.y()});
    FractalParams record = p;
    record.x1 = w.x1, record.y1 = w.y1, record.x2 = w.x2, record.y2 = w.y2;
    ClearSelection();
    ShowNavigated([&] { return doc->CommitRecord(record); },
                  QTransform::fromTranslate(d.x(), d.y()));
}
