#include "zelvan_view.h"

#include <QImage>
#include <QPainter>

#include "resource_ids.h"
#include "zelvan_doc.h"

namespace {

QColor FromColorref(uint32_t c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

}  // namespace

CZelvanView::CZelvanView() {
    m_selectionTracker.m_bShowMoveCursor = true;
    ClearSelection();
    OnCommand(ID_VIEW_AXES, [this] {
        m_bShowAxes = !m_bShowAxes;
        RedrawWindow(RDW_INVALIDATE | RDW_UPDATENOW);
    });
    OnUpdateCommandUI(ID_VIEW_AXES, [this](CCmdUI& ui) { ui.SetCheck(m_bShowAxes); });
    OnCommand(ID_FRACTAL_CREATE_ANIMATION, [this] { OnFractalCreateAnimation(); });
}

CZelvanDoc* CZelvanView::GetDocument() const {
    return static_cast<CZelvanDoc*>(CScrollView::GetDocument());
}

void CZelvanView::OnInitialUpdate() {
    CScrollView::OnInitialUpdate();
    m_sizeTracker.m_sizeMin = QSize(1, 1);
    m_sizeTracker.m_nStyle = CRectTracker::resizeOutside;
    m_selectionTracker.m_sizeMin = QSize(0, 0);
    m_selectionTracker.m_nStyle = CRectTracker::dottedLine | CRectTracker::resizeInside;
    m_selectionTracker.m_nHandleSize = 6;
}

void CZelvanView::OnUpdate(CScrollView* sender, int hint) {
    if (hint != 0) {
        CScrollView::OnUpdate(sender, hint);
        return;
    }
    CZelvanDoc* doc = GetDocument();
    if (!doc)
        return;
    const FractalParams& p = doc->m_params;
    SetScrollSizes(QSize(p.width, p.height));
    m_sizeTracker.m_dAspectRatio = (p.x2 - p.x1) / (p.y2 - p.y1);
    ClearSelection();
    m_sizeTracker.m_rect = {0, 0, p.width, p.height};
    m_selectionTracker.m_rectClip = {0, 0, p.width, p.height};
}

void CZelvanView::OnEraseBkgnd(QPainter& painter) {
    CZelvanDoc* doc = GetDocument();
    const QColor colour = FromColorref(CZelvanDoc::WindowColor());
    const QRect client = viewport()->rect();
    if (!doc) {
        painter.fillRect(client, colour);
        return;
    }
    const int width = doc->m_params.width;
    const int rows = doc->RowsDone();
    // Right of the computed rows, then everything below them; the erase is not scrolled.
    painter.fillRect(QRect(width, 0, client.right() + 1, rows), colour);
    painter.fillRect(QRect(0, rows, client.right() + 1, client.bottom() + 1), colour);
}

void CZelvanView::OnDraw(QPainter& painter) {
    if (m_bTracking)
        return;
    CZelvanDoc* doc = GetDocument();
    if (!doc || !doc->m_image.IsValid())
        return;
    DrawImage(painter);
    if (!doc->IsComputing()) {
        DrawSizeTracker(painter);
        if (HasSelection())
            DrawSelection(painter);
    }
    painter.setClipRect(QRect(0, 0, doc->m_image.Width(), doc->m_image.Height()),
                        Qt::IntersectClip);
    if (m_bShowAxes)
        DrawAxes(painter);
}

void CZelvanView::DrawImage(QPainter& painter) const {
    const CZelvanDoc* doc = GetDocument();
    const DibImage& image = doc->m_image;
    const int w = image.Width(), h = image.Height();
    // While the worker runs only the complete rows are read: they are never written again
    // in this run. The others still hold the window colour.
    const int rows = doc->IsComputing() ? std::min(doc->RowsDone(), h) : h;
    if (rows < h)
        painter.fillRect(QRect(0, rows, w, h - rows), FromColorref(CZelvanDoc::WindowColor()));
    if (rows <= 0)
        return;
    // The pixel memory is wrapped, not copied; its rows are stored bottom-up.
    const QImage wrapped(reinterpret_cast<const uchar*>(image.bits.get()), w, h, qsizetype(w) * 4,
                         QImage::Format_RGB32);
    painter.save();
    painter.translate(0, h);
    painter.scale(1, -1);
    const QRect memoryRows(0, h - rows, w, rows);
    painter.drawImage(memoryRows, wrapped, memoryRows);
    painter.restore();
}

void CZelvanView::DrawSizeTracker(QPainter& painter) const {
    // In client coordinates: the handle stays at the corner of the unscrolled image.
    painter.save();
    painter.resetTransform();
    for (int i = 0; i < 8; ++i) {
        if (m_sizeTracker.GetHandleMask() & (1u << i)) {
            painter.fillRect(m_sizeTracker.GetHandleRect(i).ToQRect(), QColor(0, 0, 128));
        }
    }
    painter.restore();
}

void CZelvanView::DrawSelection(QPainter& painter) const {
    painter.save();
    painter.resetTransform();
    CSelectionTracker shown = m_selectionTracker;
    shown.m_rect.OffsetRect(-GetDeviceScrollPosition());
    CRect outline = shown.m_rect;
    outline.NormalizeRect();
    outline.InflateRect(1, 1);
    // The gaps of the dotted line show white.
    QPen pen(Qt::black, 0, Qt::DotLine);
    painter.setPen(pen);
    painter.setBackground(Qt::white);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(outline.left, outline.top, outline.Width() - 1, outline.Height() - 1));
    for (int i = 0; i < 8; ++i) {
        if (shown.GetHandleMask() & (1u << i)) {
            painter.fillRect(shown.GetHandleRect(i).ToQRect(), Qt::white);
        }
    }
    painter.restore();
}

void CZelvanView::DrawAxes(QPainter& painter) const {
    const FractalParams& p = GetDocument()->m_params;
    painter.save();
    painter.setPen(QPen(Qt::white, 0));
    // Coordinates far outside the image are kept out of the painter's reach.
    auto near = [](int v, int size) { return v >= -8 && v <= size + 8; };
    const PixelPoint origin = ComplexToPixel(p, 0.0, 0.0);
    if (near(origin.y, p.height))
        painter.drawLine(0, origin.y, p.width - 1, origin.y);
    if (near(origin.x, p.width))
        painter.drawLine(origin.x, 0, origin.x, p.height - 1);
    for (double v = -2.0; v <= 2.0; v += 0.25) {
        const int f = v == double(int(v)) ? 3 : 1;
        const PixelPoint re = ComplexToPixel(p, v, 0.0);
        if (near(re.x, p.width) && near(re.y, p.height)) {
            painter.drawLine(re.x, re.y - f, re.x, re.y + f);
        }
        const PixelPoint im = ComplexToPixel(p, 0.0, v);
        if (near(im.x, p.width) && near(im.y, p.height)) {
            painter.drawLine(im.x - f, im.y, im.x + f, im.y);
        }
    }
    painter.restore();
}
