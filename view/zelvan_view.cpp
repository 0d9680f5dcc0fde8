/*
 * Sets up the view's commands and paints it. A paint goes from OnEraseBkgnd, which fills around
 * the computed rows, to OnDraw, which lays the image, handle, selection, axes and orbit over each
 * other in that order. Two coordinate systems meet here: image pixels, in which the painter
 * arrives and the selection rests, and client pixels, in which the size handle lives; the scroll
 * offset is the difference. The document's row count decides how much of the image may be read and
 * where the picture kept from a navigation still shows.
 */
#include "zelvan_view.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "dib_picture.h"
#include "go_to_dlg.h"
#include "orbit.h"
#include "resource_ids.h"
#include "view_host.h"
#include "zelvan_doc.h"

namespace {

QColor WindowColour() {
    return QColor(QRgb(CZelvanDoc::WindowColor()));
}

// A one-pixel dotted outline of r (normalised, in client coordinates) whose gaps show white.
void DrawDottedOutline(QPainter& painter, const QTransform& client, const CRect& r) {
    painter.save();
    painter.setTransform(client);
    painter.setPen(QPen(Qt::black, 0, Qt::DotLine));
    painter.setBackground(Qt::white);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBrush(Qt::NoBrush);
    // An outlined QRect covers one pixel more than its size, hence the 1 taken off: with r from 10
    // to 20 the width passed is 9 and columns 10 to 19 are painted.
    painter.drawRect(QRect(r.left, r.top, std::max(0, r.Width() - 1), std::max(0, r.Height() - 1)));
    painter.restore();
}

}  // namespace

CZelvanView::CZelvanView() {
    m_selectionTracker.m_bShowMoveCursor = true;
    // HasSelection only looks at the sign of the left edge, so the off-image rectangle has to be
    // in place before the first paint or mouse move.
    ClearSelection();
    OnCommand(ID_VIEW_AXES, [this] {
        m_bShowAxes = !m_bShowAxes;
        RedrawWindow(RDW_INVALIDATE | RDW_UPDATENOW);
    });
    OnUpdateCommandUI(ID_VIEW_AXES, [this](CCmdUI& ui) { ui.SetCheck(m_bShowAxes); });
    OnUpdateCommandUI(ID_INDICATOR_POINT, [this](CCmdUI& ui) {
        ui.SetText(m_strStatus);
        ui.SetTip(m_strStatusTip);
    });
    OnUpdateCommandUI(ID_INDICATOR_ZOOM, [this](CCmdUI& ui) { ui.SetText(ZoomText()); });
    OnCommand(ID_EDIT_COPY, [this] { OnEditCopy(); });
    OnCommand(ID_VIEW_GOTO, [this] { OnViewGoto(); });
    // Without tracking Qt reports moves only while a button is down, and the read-out and cursor
    // would not follow a free pointer.
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    OnCommand(ID_FRACTAL_CREATE_ANIMATION, [this] { OnFractalCreateAnimation(); });
    OnCommand(ID_VIEW_ZOOM_IN,
              [this] { ZoomAround(VisibleCentre(), 2.0, false, ZoomAnchor::Corner); });
    OnCommand(ID_VIEW_ZOOM_OUT,
              [this] { ZoomAround(VisibleCentre(), 0.5, false, ZoomAnchor::Corner); });
    OnCommand(ID_FRACTAL_LOCATE_MINIBROT, [this] { OnFractalLocateMinibrot(); });
    OnUpdateCommandUI(ID_FRACTAL_LOCATE_MINIBROT, [this](CCmdUI& ui) {
        ui.Enable(GetDocument() && !GetDocument()->IsAnimating());
    });
}

CZelvanDoc* CZelvanView::GetDocument() const {
    // The cast is unchecked: this view must only be attached to a CZelvanDoc. Null stays null, and
    // callers test for it.
    return static_cast<CZelvanDoc*>(CScrollView::GetDocument());
}

void CZelvanView::OnInitialUpdate() {
    CScrollView::OnInitialUpdate();
    m_sizeTracker.m_sizeMin = QSize(1, 1);
    m_sizeTracker.m_nStyle = CRectTracker::resizeOutside;
    m_selectionTracker.m_sizeMin = QSize(0, 0);
    m_selectionTracker.m_nStyle = CRectTracker::dottedLine | CRectTracker::resizeInside;
    m_selectionTracker.m_nHandleSize = 6;
    // Qt would call the slot twice per signal if this connection were made twice, so the method
    // must run once for a document.
    if (CZelvanDoc* doc = GetDocument()) {
        connect(doc, &CZelvanDoc::PointProbed, this, &CZelvanView::OnPointProbed);
    }
}

// Hint 0 resets what hangs on the image's size and window; other hints go to the base class. The
// clip rectangle has to match the image, because OnLButtonDown takes it as the image's bounds.
void CZelvanView::OnUpdate(CScrollView* sender, int hint) {
    if (hint != 0) {
        CScrollView::OnUpdate(sender, hint);
        return;
    }
    CZelvanDoc* doc = GetDocument();
    if (!doc)
        return;
    const FractalParams& p = doc->Params();
    // Its map leads into the former image, so it cannot be kept for the new one.
    m_preview = QImage();
    SetScrollSizes(QSize(p.width, p.height));
    m_sizeTracker.m_dAspectRatio = doc->View().Aspect();
    ClearSelection();
    m_sizeTracker.m_rect = {0, 0, p.width, p.height};
    m_selectionTracker.m_rectClip = {0, 0, p.width, p.height};
}

void CZelvanView::OnEraseBkgnd(QPainter& painter) {
    CZelvanDoc* doc = GetDocument();
    const QColor colour = WindowColour();
    const QRect client(QPoint(0, 0), DeviceClientSize());
    if (!doc) {
        painter.fillRect(client, colour);
        return;
    }
    const int width = doc->Params().width;
    const int rows = doc->RowsDone();
    // Right of the computed rows, then everything below them; the erase is not scrolled.
    painter.fillRect(QRect(width, 0, client.right() + 1, rows), colour);
    // Both rectangles take the client's whole size from a shifted corner and run past its edge,
    // where painting is clipped. With no rows done this one covers everything.
    painter.fillRect(QRect(0, rows, client.right() + 1, client.bottom() + 1), colour);
}

void CZelvanView::OnDraw(QPainter& painter) {
    CZelvanDoc* doc = GetDocument();
    if (!doc || !doc->Image().IsValid())
        return;
    // One answer for the whole paint: the worker may end meanwhile. An export's frames show
    // without the handles of a finished image.
    const bool computing = doc->IsComputing() || doc->IsAnimating();
    DrawImage(painter, computing);
    // While a drag runs only the rectangle being dragged is drawn over the image.
    if (m_bTracking) {
        DrawTracking(painter);
        return;
    }
    if (!computing) {
        DrawSizeTracker(painter);
        if (HasSelection())
            DrawSelection(painter);
    }
    // Clipping starts only now because the handle lies outside the image and the selection's
    // outline may reach past its edge.
    painter.setClipRect(QRect(0, 0, doc->Image().Width(), doc->Image().Height()),
                        Qt::IntersectClip);
    if (m_bShowAxes)
        DrawAxes(painter);
    if (GetViewHost() && GetViewHost()->DrawSequence()) {
        // Adding the scroll offset turns the pointer's client position into an image pixel; a
        // pointer beside the image gets no orbit.
        const QPoint q = PointerDevicePoint() + GetDeviceScrollPosition();
        const FractalParams& p = doc->Params();
        if (q.x() >= 0 && q.y() >= 0 && q.x() < p.width && q.y() < p.height)
            DrawOrbit(painter, doc->Orbit(q.x(), q.y()));
    }
}

// Both trackers hold client coordinates during a drag, since OnLButtonDown shifts the selection
// into them, so no scroll offset is applied here. Dragging past the starting corner turns the
// rectangle over; a copy is normalised and the tracker keeps its own.
void CZelvanView::DrawTracking(QPainter& painter) const {
    const CRectTracker& tracker = m_sizeTracker.IsTracking()
                                      ? static_cast<const CRectTracker&>(m_sizeTracker)
                                      : m_selectionTracker;
    CRect r = tracker.m_rect;
    r.NormalizeRect();
    DrawDottedOutline(painter, ClientTransform(), r);
}

void CZelvanView::OnEditCopy() {
    CZelvanDoc* doc = GetDocument();
    if (!doc || !doc->Image().IsValid())
        return;
    // The clipboard keeps the picture after this call, so it gets a detached copy and not a view
    // of the document's pixel memory.
    doc->WithWorkerPaused(
        [](const DibImage& image) { QGuiApplication::clipboard()->setImage(CopyImage(image)); });
}

void CZelvanView::DrawImage(QPainter& painter, bool computing) const {
    const CZelvanDoc* doc = GetDocument();
    const DibImage& image = doc->Image();
    const int w = image.Width(), h = image.Height();
    // While an export runs the views show its frames as they are finished.
    if (const DibImage* frame = doc->AnimationFrame()) {
        DrawDibImage(painter, QPoint(0, 0), *frame, QRect(0, 0, frame->Width(), frame->Height()));
        return;
    }
    // While the worker runs only the complete rows are read: they are never written again
    // in this run. The others still hold the window colour, or show the picture before a
    // navigation where it lands; during a pan that picture is all there is.
    const int rows = computing ? std::min(doc->RowsDone(), h) : h;
    // With 480 rows of which 120 are done, a running worker gives 120 for both counts: the image
    // fills rows 0 to 119 and the preview the rest. When nothing is computing, rows is 480 but
    // done still follows the document. A pan makes done 0, so the moved picture covers the whole
    // image.
    const int done = m_drag == Drag::Pan ? 0 : std::min(doc->RowsDone(), h);
    // The preview is dropped at the first paint that finds every row done; it is mutable so that
    // this const method can do so.
    if (done >= h)
        m_preview = QImage();
    if (rows < h)
        painter.fillRect(QRect(0, rows, w, h - rows), WindowColour());
    if (rows <= 0) {
        DrawPreview(painter, done);
        return;
    }
    const QRect doneRows(0, 0, w, rows);
    DrawDibImage(painter, QPoint(0, 0), image, doneRows);
    DrawPreview(painter, done);
}

void CZelvanView::DrawPreview(QPainter& painter, int fromRow) const {
    if (m_preview.isNull())
        return;
    const DibImage& image = GetDocument()->Image();
    painter.save();
    // The clip and the fill come before the transform so that they stay in the new image's pixels.
    // The fill shows wherever the moved picture leaves a gap.
    painter.setClipRect(QRect(0, fromRow, image.Width(), image.Height() - fromRow),
                        Qt::IntersectClip);
    painter.fillRect(QRect(0, fromRow, image.Width(), image.Height() - fromRow), WindowColour());
    // The true combines the map with the painter's transform: preview pixels go to image pixels
    // first, then through the scroll offset.
    painter.setTransform(m_previewMap, true);
    painter.drawImage(QPoint(0, 0), m_preview);
    painter.restore();
}

void CZelvanView::DrawSizeTracker(QPainter& painter) const {
    // In client coordinates: the handle stays at the corner of the unscrolled image.
    painter.save();
    painter.setTransform(ClientTransform());
    for (int i = 0; i < 8; ++i) {
        // Bit i stands for handle i. The size tracker's mask is 4, so only handle 2, the
        // bottom-right corner, is drawn.
        if (m_sizeTracker.GetHandleMask() & (1u << i)) {
            painter.fillRect(m_sizeTracker.GetHandleRect(i).ToQRect(), QColor(0, 0, 128));
        }
    }
    painter.restore();
}

void CZelvanView::DrawSelection(QPainter& painter) const {
    painter.save();
    painter.setTransform(ClientTransform());
    // The selection rests in image pixels, so a copy is shifted to client coordinates and the
    // stored rectangle stays put.
    CSelectionTracker shown = m_selectionTracker;
    shown.m_rect.OffsetRect(-GetDeviceScrollPosition());
    CRect outline = shown.m_rect;
    outline.NormalizeRect();
    // Growing by one puts the outline around the selected pixels, not on them: a selection from 10
    // to 20 holds columns 10 to 19 and is outlined at 9 and 20.
    outline.InflateRect(1, 1);
    DrawDottedOutline(painter, ClientTransform(), outline);
    for (int i = 0; i < 8; ++i) {
        if (shown.GetHandleMask() & (1u << i)) {
            painter.fillRect(shown.GetHandleRect(i).ToQRect(), Qt::white);
        }
    }
    painter.restore();
}

void CZelvanView::DrawAxes(QPainter& painter) const {
    const CZelvanDoc* doc = GetDocument();
    const FractalParams& p = doc->Params();
    const auto pixelOf = [&](double re, double im) { return doc->View().PixelOf(re, im); };
    painter.save();
    painter.setPen(QPen(Qt::white, 0));
    // Coordinates far outside the image are kept out of the painter's reach.
    auto near = [](int v, int size) { return v >= -8 && v <= size + 8; };
    const PixelPoint origin = pixelOf(0.0, 0.0);
    if (near(origin.y, p.height))
        painter.drawLine(0, origin.y, p.width - 1, origin.y);
    if (near(origin.x, p.width))
        painter.drawLine(origin.x, 0, origin.x, p.height - 1);
    // A step of 0.25 is exact in binary, so v meets whole numbers exactly and the comparison below
    // holds. Ticks at -2, -1, 0, 1 and 2 reach 3 pixels to each side, those between them 1.
    for (double v = -2.0; v <= 2.0; v += 0.25) {
        const int f = v == double(int(v)) ? 3 : 1;
        const PixelPoint re = pixelOf(v, 0.0);
        if (near(re.x, p.width) && near(re.y, p.height)) {
            painter.drawLine(re.x, re.y - f, re.x, re.y + f);
        }
        const PixelPoint im = pixelOf(0.0, v);
        if (near(im.x, p.width) && near(im.y, p.height)) {
            painter.drawLine(im.x - f, im.y, im.x + f, im.y);
        }
    }
    painter.restore();
}

void CZelvanView::OnViewGoto() {
    CZelvanDoc* doc = GetDocument();
    if (!doc)
        return;
    const std::unique_ptr<CGoToDlg> dialog = GoToDialogOf(doc->View());
    if (dialog->exec() != QDialog::Accepted)
        return;
    const PixelPoint target = doc->View().PixelOf(dialog->m_re, dialog->m_im);
    ScrollToDevicePosition(QPoint(target.x, target.y));
    // The offset is read after the scroll, because it then decides where the target lies in the
    // client.
    const QPoint client = QPoint(target.x, target.y) - GetDeviceScrollPosition();
    QCursor::setPos(viewport()->mapToGlobal(ViewportPoint(client)));
    // The read-out, the preview and the orbit follow the pointer at once.
    OnMouseMove(client);
}
