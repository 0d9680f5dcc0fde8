// The view's mouse and keyboard: cursors, the point read-out, the selection and size-handle
// drags, zoom by double click, Julia sets by right click, nudging the pointer.
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "doc_template.h"
#include "document_host.h"
#include "kernels.h"
#include "view_host.h"
#include "zelvan_doc.h"
#include "zelvan_view.h"

namespace {

// Expects a hit already normalised. Opposite corners and opposite sides share a cursor, and what
// is no handle gets the move cursor.
Qt::CursorShape CursorForHit(int hit) {
    switch (hit) {
        case 0:
        case 2:
            return Qt::SizeFDiagCursor;
        case 1:
        case 3:
            return Qt::SizeBDiagCursor;
        case 4:
        case 6:
            return Qt::SizeVerCursor;
        case 5:
        case 7:
            return Qt::SizeHorCursor;
        default:
            return Qt::SizeAllCursor;
    }
}

bool InImage(QPoint q, const FractalParams& p) {
    return q.x() >= 0 && q.y() >= 0 && q.x() < p.width && q.y() < p.height;
}

}  // namespace

// Returns false when the tracker has no claim on the point, so that UpdateCursor can try the next
// one.
bool CZelvanView::SetTrackerCursor(const CViewTracker& tracker, QPoint point) {
    int hit = tracker.HitTestHandles(point);
    if (hit < 0)
        return false;
    // A rectangle dragged inside out has its handles swapped; normalising names the one that is
    // seen there.
    hit = tracker.NormalizeHit(hit);
    // A hit of 8 or more is the inside. The size tracker leaves its flag false, so the inside of
    // the image falls through to the selection and the cross; the constructor sets the selection's
    // flag.
    if (!tracker.m_bShowMoveCursor && hit >= 8)
        return false;
    viewport()->setCursor(CursorForHit(hit));
    return true;
}

void CZelvanView::UpdateCursor(QPoint client) {
    CZelvanDoc* doc = GetDocument();
    if (!doc)
        return;
    const QPoint q = client + GetDeviceScrollPosition();
    // The size handle is tested in client coordinates and the selection in image pixels, as each
    // is stored. The handle comes first and wins where the two overlap.
    if (SetTrackerCursor(m_sizeTracker, client))
        return;
    if (HasSelection() && SetTrackerCursor(m_selectionTracker, q))
        return;
    if (InImage(q, doc->Params())) {
        viewport()->setCursor(Qt::CrossCursor);
    } else {
        viewport()->unsetCursor();
    }
}

// Also called by OnViewGoto and keyPressEvent after they move the pointer themselves, so it must
// not depend on a mouse event.
void CZelvanView::OnMouseMove(QPoint client) {
    CZelvanDoc* doc = GetDocument();
    if (!doc)
        return;
    const QPoint q = client + GetDeviceScrollPosition();
    if (!InImage(q, doc->Params())) {
        m_pointerPixel.reset();
        m_strStatus.clear();
        m_strStatusTip.clear();
    } else {
        m_pointerPixel = q;
        const ComplexPoint point = ShowReadOut(q);
        ViewHost* host = GetViewHost();
        // Only a view that is not itself a Julia set offers a constant to preview: the point under
        // the pointer, in doubles. A copy of the parameters carries it and the document's stay
        // untouched.
        if (!doc->Params().isJulia && host && host->QuickJuliaVisible()) {
            FractalParams preview = doc->Params();
            preview.juliaRe = point.re;
            preview.juliaIm = point.im;
            host->RenderQuickJulia(preview);
        }
    }
    // The orbit is part of the paint, so each move repaints, also when the pointer leaves the
    // image and the old orbit has to go.
    if (GetViewHost() && GetViewHost()->DrawSequence())
        RedrawWindow(RDW_INVALIDATE | RDW_UPDATENOW);
}

void CZelvanView::OnPointProbed() {
    if (GetViewHost() && GetViewHost()->DrawSequence())
        viewport()->update();
    // The image may have become smaller since the pixel was noted, so it is checked against the
    // present size.
    if (m_pointerPixel && InImage(*m_pointerPixel, GetDocument()->Params()))
        ShowReadOut(*m_pointerPixel);
}

// Fills the status texts, which the pane's update handler in the constructor picks up later. The
// orbit flag tells the document whether the orbit is wanted as well.
ComplexPoint CZelvanView::ShowReadOut(QPoint q) {
    const bool orbit = GetViewHost() && GetViewHost()->DrawSequence();
    // A count that reaches the limit means the point did not escape: with a limit of 1000, 999 is
    // shown as a number and 1000 as infinite.
    const PointReadout point = GetDocument()->ReadOut(q.x(), q.y(), orbit);
    // A count not known yet waits for the pixel's row.
    const QString count = !point.count                 ? QStringLiteral("\u2026")
                          : *point.count < point.limit ? QString::number(*point.count)
                                                       : QStringLiteral("(infini)");
    const QString whole =
        QStringLiteral("r = %1  i = %2  n = %3")
            .arg(QString::fromStdString(point.re), QString::fromStdString(point.im), count);
    if (point.offsetRe.empty()) {
        m_strStatus = whole;
        m_strStatusTip.clear();
    } else {
        // The whole coordinates of a deep view are far longer than the pane: it shows the
        // count and the offset from the centre, which tell its pixels apart. They come off
        // the window's thread, and the tip waits for them.
        m_strStatus = QString::fromUtf8("n = %1  \u0394r %2  \u0394i %3")
                          .arg(count, QString::fromStdString(point.offsetRe),
                               QString::fromStdString(point.offsetIm));
        // OnPointProbed calls this method again once the coordinates are there, and that fills the
        // tip.
        m_strStatusTip = point.re.empty() ? QString() : whole;
    }
    return {point.reApprox, point.imApprox};
}

void CZelvanView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint client = DevicePoint(*event);
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    // During a drag the tracker takes the mouse alone.
    if (m_drag == Drag::Size) {
        m_sizeTracker.TrackMove(client, shift);
        viewport()->update();
        return;
    }
    if (m_drag == Drag::Selection) {
        m_selectionTracker.TrackMove(client, shift);
        viewport()->update();
        return;
    }
    if (m_drag == Drag::Pan) {
        // Measured from the press and not from the last move, so errors do not add up: a press at
        // (100, 80) and a pointer at (130, 70) shift the picture by 30 and -10.
        m_previewMap =
            QTransform::fromTranslate(client.x() - m_panStart.x(), client.y() - m_panStart.y());
        viewport()->update();
        return;
    }
    UpdateCursor(client);
    OnMouseMove(client);
}

void CZelvanView::mousePressEvent(QMouseEvent* event) {
    const QPoint client = DevicePoint(*event);
    // No button press interrupts a pan; it ends with the middle button's release or with Escape.
    if (m_drag == Drag::Pan)
        return;
    if (m_drag != Drag::None) {
        // The right button cancels a drag.
        if (event->button() == Qt::RightButton) {
            m_drag == Drag::Size ? EndSizeDrag(true) : EndSelectionDrag(true);
        }
        return;
    }
    if (event->button() == Qt::MiddleButton)
        BeginPan(client);
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(client);
    if (event->button() == Qt::RightButton) {
        OnRButtonDown(client, event->modifiers() & Qt::ShiftModifier);
    }
}

void CZelvanView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton && m_drag == Drag::Pan)
        EndPan(DevicePoint(*event));
    if (event->button() != Qt::LeftButton)
        return;
    // Ending a drag sets m_drag to None, so the second test cannot end another one after the
    // first.
    if (m_drag == Drag::Size)
        EndSizeDrag(false);
    if (m_drag == Drag::Selection)
        EndSelectionDrag(false);
}

// Starts one of two drags: resizing from the corner handle, or moving, reshaping or drawing the
// selection. The handle is tried first because it lies outside the image, where the selection test
// would give up.
void CZelvanView::OnLButtonDown(QPoint client) {
    CZelvanDoc* doc = GetDocument();
    if (!doc)
        return;
    const QPoint s = GetDeviceScrollPosition();
    const QSize size = DeviceClientSize();
    const CRect clientRect{0, 0, size.width(), size.height()};
    const int hit = m_sizeTracker.HitTest(client);
    // The middle of the size tracker is the image itself, and a press there belongs to the
    // selection.
    if (hit >= 0 && hit != CRectTracker::hitMiddle) {
        m_sizeTracker.BeginTrack(client, true, clientRect);
        m_drag = Drag::Size;
        m_bTracking = true;
        return;
    }
    CRect image = m_selectionTracker.m_rectClip;
    // Image pixels become client coordinates. With a scroll of 100, an image 640 wide runs from
    // -100 to 540; in a client 500 wide the confining rectangle below then runs from 0 to 501.
    image.OffsetRect(-s);
    if (!(client.x() >= image.left && client.x() < image.right && client.y() >= image.top &&
          client.y() < image.bottom)) {
        return;  // a press outside the image keeps the selection
    }
    // The pointer stays on the visible part of the image while it drags.
    CRect confine{std::max(image.left, 0), std::max(image.top, 0),
                  std::min(image.right, clientRect.right) + 1,
                  std::min(image.bottom, clientRect.bottom) + 1};
    m_bTracking = true;
    m_drag = Drag::Selection;
    // The selection and its clip stay in client coordinates for the whole drag. EndSelectionDrag
    // shifts them back, so every way out of this drag has to pass through it.
    m_selectionTracker.m_rect.OffsetRect(-s);
    m_selectionTracker.m_rectClip.OffsetRect(-s);
    // A press on the selection moves or resizes it; a press elsewhere, or one the tracker
    // declines, draws a new rectangle from that point.
    if (m_selectionTracker.HitTest(client) < 0 ||
        !m_selectionTracker.BeginTrack(client, true, confine)) {
        m_selectionTracker.BeginRubberBand(client, true, confine);
    }
    RedrawWindow(RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CZelvanView::EndSelectionDrag(bool cancelled) {
    // Undoes the shift made at the press. The two cancel out only while the scroll offset is the
    // same at both ends of the drag.
    const QPoint s = GetDeviceScrollPosition();
    if (cancelled) {
        m_selectionTracker.CancelTrack();
    } else {
        m_selectionTracker.EndTrack();
    }
    m_drag = Drag::None;
    m_bTracking = false;
    CRect& r = m_selectionTracker.m_rect;
    r.NormalizeRect();
    // An empty rectangle goes back to the fixed off-image value. Shifting it by the scroll offset
    // instead could bring its left edge to 0 or more, which HasSelection takes for a selection.
    if (r.IsRectEmpty()) {
        ClearSelection();
    } else {
        r.OffsetRect(s);
    }
    // The clip was shifted whatever became of the selection, so it always returns.
    m_selectionTracker.m_rectClip.OffsetRect(s);
    RedrawWindow(RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CZelvanView::EndSizeDrag(bool cancelled) {
    if (cancelled) {
        m_sizeTracker.CancelTrack();
    } else {
        m_sizeTracker.EndTrack();
    }
    m_drag = Drag::None;
    m_bTracking = false;
    // A drag to the left of the image gives the smallest image, not a negative width.
    const int width = std::max(1, m_sizeTracker.m_rect.right - m_sizeTracker.m_rect.left);
    // Only the width is handed over. This runs after a cancel too, with the rectangle that
    // CancelTrack left.
    if (CZelvanDoc* doc = GetDocument()) {
        if (const Problem problem = doc->ResizeImage(width); !problem.ok())
            DocHost().Report(problem);
    }
    RedrawWindow(RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CZelvanView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        OnLButtonDblClk(DevicePoint(*event), event->modifiers() & Qt::ShiftModifier);
    }
}

// Zooms to the selection when the double click falls on it, and otherwise to a window of 10 by 10
// pixels around the pointer: a click at (200, 150) takes 195 to 205 across and 145 to 155 down.
// Between drags the selection is in image pixels, so the point is converted before the hit test.
void CZelvanView::OnLButtonDblClk(QPoint client, bool shift) {
    CZelvanDoc* doc = GetDocument();
    if (!doc || doc->IsAnimating())
        return;
    const QPoint q = client + GetDeviceScrollPosition();
    const CRect rect = m_selectionTracker.HitTest(q) >= 0
                           ? m_selectionTracker.m_rect
                           : CRect{q.x() - 5, q.y() - 5, q.x() + 5, q.y() + 5};
    const PixelRect pixels{rect.left, rect.top, rect.right, rect.bottom};
    if (shift) {
        // This window keeps its view and its selection.
        if (CMultiDocTemplate* docTemplate = doc->GetDocTemplate())
            OpenNewZoom(*docTemplate, *doc, pixels);
        return;
    }
    // The pixels were copied out above, so the selection can go before the view changes.
    ClearSelection();
    if (const Problem problem = doc->ZoomPixels(pixels); !problem.ok())
        DocHost().Report(problem);
}

void CZelvanView::OnRButtonDown(QPoint client, bool shift) {
    CZelvanDoc* doc = GetDocument();
    if (!doc || doc->Params().isJulia)
        return;
    // The Julia set starts from the default parameters and takes over only the exponent, so the
    // window and size of this view do not carry over.
    FractalParams record = DefaultParams();
    record.exponent = doc->Params().exponent;
    record.isJulia = 1;
    const QPoint q = client + GetDeviceScrollPosition();
    MpReal re, im;
    // The constant is sampled as MpReal and passed beside the record, which keeps digits that the
    // record's doubles would lose.
    doc->View().SamplePoint(q.x(), q.y(), re, im);
    // Shift shows it in this window; otherwise it opens in a new one.
    if (!shift) {
        if (CMultiDocTemplate* docTemplate = doc->GetDocTemplate())
            OpenNewJulia(*docTemplate, record, re, im);
        return;
    }
    ClearSelection();
    if (const Problem problem = doc->CommitJulia(record, re, im); !problem.ok())
        DocHost().Report(problem);
}

// Key press and release share this mapping, so a flag set by one is cleared by the other.
bool* CZelvanView::ArrowFlag(int key) {
    switch (key) {
        case Qt::Key_Left:
            return &m_bLeft;
        case Qt::Key_Right:
            return &m_bRight;
        case Qt::Key_Up:
            return &m_bUp;
        case Qt::Key_Down:
            return &m_bDown;
        default:
            return nullptr;
    }
}

void CZelvanView::keyPressEvent(QKeyEvent* event) {
    if (bool* held = ArrowFlag(event->key()))
        *held = true;
    // The flags and not the event's key give the direction, so left and up held together move the
    // pointer by (-1, -1). Left wins over right and up over down. While an arrow is held, other
    // keys also end here and do not reach the base class.
    const int dx = m_bLeft ? -1 : m_bRight ? 1 : 0;
    const int dy = m_bUp ? -1 : m_bDown ? 1 : 0;
    if (dx != 0 || dy != 0) {
        const QPoint target = QCursor::pos() + QPoint(dx, dy);
        QCursor::setPos(target);
        // The read-out follows at once, also where moving the pointer sends no event.
        const QPoint client = DevicePoint(viewport()->mapFromGlobal(target));
        // The nudge can carry the pointer out of the viewport, and then there is no pixel to read
        // out.
        if (QRect(QPoint(0, 0), DeviceClientSize()).contains(client))
            OnMouseMove(client);
        return;
    }
    CScrollView::keyPressEvent(event);
}

void CZelvanView::keyReleaseEvent(QKeyEvent* event) {
    if (bool* held = ArrowFlag(event->key()))
        *held = false;
    CScrollView::keyReleaseEvent(event);
}

bool CZelvanView::viewportEvent(QEvent* event) {
    // No mouse move follows once the pointer is out, so OnMouseMove could not clear the pixel. The
    // status text stays as it was.
    if (event->type() == QEvent::Leave)
        m_pointerPixel.reset();
    return CScrollView::viewportEvent(event);
}

bool CZelvanView::event(QEvent* event) {
    // Escape during a drag cancels the drag; it is no shortcut then.
    if (event->type() == QEvent::ShortcutOverride && m_drag != Drag::None &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Accepting the override makes Qt deliver Escape as an ordinary key press, which the next
        // test turns into the cancel.
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress && m_drag != Drag::None &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        if (m_drag == Drag::Pan)
            EndPan(m_panStart);  // back where it started: nothing moves
        else
            m_drag == Drag::Size ? EndSizeDrag(true) : EndSelectionDrag(true);
        return true;
    }
    // Once the focus is gone the key releases go elsewhere, and a flag left set would make the
    // next key press here move the pointer.
    if (event->type() == QEvent::FocusOut)
        m_bLeft = m_bRight = m_bUp = m_bDown = false;
    return CScrollView::event(event);
}

// The zoom pane's update handler asks for this each time, so no copy of the text has to be kept in
// step with the view.
QString CZelvanView::ZoomText() const {
    const CZelvanDoc* doc = GetDocument();
    if (!doc)
        return {};
    return QString::fromUtf8("\u00D7 %1").arg(QString::fromStdString(doc->View().ZoomText()));
}
