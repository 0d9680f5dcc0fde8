#include "mdi_child_wnd.h"

#include <QCloseEvent>
#include <QMdiArea>

#include "document.h"
#include "scroll_view.h"

CMDIChildWnd::CMDIChildWnd() {
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void CMDIChildWnd::SetView(CScrollView* view) {
    m_pView = view;
    setWidget(view);
}

void CMDIChildWnd::SetTitle(const QString& title) {
    setWindowTitle(title);
}

void CMDIChildWnd::InitialUpdateFrame(bool makeVisible) {
    if (m_pView)
        m_pView->OnInitialUpdate();
    if (!makeVisible)
        return;
    showMaximized();
    if (QMdiArea* area = mdiArea())
        area->setActiveSubWindow(this);
    if (m_pView)
        m_pView->setFocus();
}

void CMDIChildWnd::closeEvent(QCloseEvent* event) {
    // The document closes its windows itself, once its worker has stopped.
    CDocument* document = m_pView ? m_pView->GetDocument() : nullptr;
    if (document) {
        event->ignore();
        document->OnCloseDocument();
    } else {
        QMdiSubWindow::closeEvent(event);
    }
}
