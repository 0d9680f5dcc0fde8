#include "quick_julia_wnd.h"

#include <QAction>
#include <QCloseEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "dib_picture.h"
#include "kernels.h"
#include "mdi_frame.h"
#include "resource_ids.h"
#include "translation.h"
#include "window_placement.h"

CQuickJuliaWnd::CQuickJuliaWnd() {
    m_image.Create(PREVIEW_SIZE, PREVIEW_SIZE);
    FractalParams colours;  // quality 0, colours, not inverted, automatic (black) infinity
    m_colors = MakePalette(colours);
}

bool CQuickJuliaWnd::CreatePreview() {
    setWindowTitle(Zelvan::tr("Julia rapide"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFixedSize(PREVIEW_SIZE, PREVIEW_SIZE);
    return true;
}

void CQuickJuliaWnd::RenderPreview(const FractalParams& params) {
    FractalParams p = params;
    p.isJulia = 1;
    const IterationKernel kernel = KernelOf(p);
    // Coordinates come from the indices, not from running sums; i counts the rows from
    // the bottom one.
    for (int i = 0; i < PREVIEW_SIZE; ++i) {
        const double im = i * PREVIEW_STEP - 2;
        uint32_t* row = m_image.Row(PREVIEW_SIZE - 1 - i);
        for (int j = 0; j < PREVIEW_SIZE; ++j) {
            const uint32_t n = kernel(p, j * PREVIEW_STEP - 2, im, PREVIEW_MAX_ITER);
            row[j] = n < PREVIEW_MAX_ITER ? m_colors[n] : m_colors[64];
        }
    }
    update();
}

void CQuickJuliaWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    DrawDibImage(painter, QPoint(0, 0), m_image, QRect(0, 0, PREVIEW_SIZE, PREVIEW_SIZE));
}

void CQuickJuliaWnd::closeEvent(QCloseEvent* event) {
    // The close box only hides the window, through the application's toggle.
    event->ignore();
    if (CMDIFrameWnd* frame = AfxGetMainWnd())
        frame->Execute(ID_VIEW_QUICK_JULIA);
}

void CQuickJuliaWnd::ShowPreview(bool visible) {
    if (CompositorPlacesWindows()) {
        ShowBesideMainWindow(visible);
        return;
    }
    if (!visible) {
        // The picture's place as the window system last told it, the window manager's own
        // moves included; the frame around it is the manager's to draw again.
        m_lastPlace = geometry().topLeft();
        hide();
        return;
    }
    // Some window managers minimise a window although it offers no minimise box.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    // A window shown again without a place asked for is placed anew by the window manager.
    // Qt asks for one only when the place changes, and to Qt's mind the hidden window never
    // left it, so the place is asked for even when it is the same.
    if (m_lastPlace && windowHandle())
        windowHandle()->setPosition(*m_lastPlace);
    show();
}

void CQuickJuliaWnd::ShowBesideMainWindow(bool visible) {
    if (!visible) {
        hide();
        return;
    }
    // A tool window of the main window, which the compositor places by it and brings back
    // where it sees fit; it has no place of its own to ask for.
    if (CMDIFrameWnd* frame = AfxGetMainWnd()) {
        winId();
        frame->winId();
        windowHandle()->setTransientParent(frame->windowHandle());
    }
    show();
}

void CQuickJuliaWnd::mousePressEvent(QMouseEvent* event) {
    // Dragging anywhere in the picture moves the window: the window manager's move where
    // it offers one, else ours; a compositor's move only, as a window cannot place itself
    // there.
    if (event->button() != Qt::LeftButton)
        return;
    if (windowHandle() && windowHandle()->startSystemMove())
        return;
    if (!CompositorPlacesWindows())
        m_dragOffset = event->globalPosition().toPoint() - pos();
}

void CQuickJuliaWnd::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragOffset && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - *m_dragOffset);
}

void CQuickJuliaWnd::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        m_dragOffset.reset();
}

void CQuickJuliaWnd::keyPressEvent(QKeyEvent* event) {
    // The accelerators work whichever window of the program has the focus: a key that the
    // shortcuts did not take here goes to the main window's.
    if (CMDIFrameWnd* frame = AfxGetMainWnd()) {
        const QKeySequence key(event->keyCombination());
        for (QAction* action : frame->actions()) {
            if (action->shortcut() == key) {
                action->trigger();
                return;
            }
        }
    }
    QWidget::keyPressEvent(event);
}
