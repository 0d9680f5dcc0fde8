/*
 * Hosts one view in a window of the MDI area and leaves closing to the document. SetView comes
 * first, then InitialUpdateFrame updates the view and, if wanted, shows, activates and focuses it.
 * A close request is turned into OnCloseDocument, which closes the windows in its own order.
 */
#include "mdi_child_wnd.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMenu>

#include "document.h"
#include "scroll_view.h"
#include "translation.h"

CMDIChildWnd::CMDIChildWnd() {
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The prompts of the window's own menu, in the order Qt builds it.
    static const char* const prompts[] = {
        Zelvan::Mark("Restaure la fenêtre à sa taille normale"),
        Zelvan::Mark("Change la position de la fenêtre"),
        Zelvan::Mark("Change la taille de la fenêtre"),
        Zelvan::Mark("Réduit la fenêtre en icône"),
        Zelvan::Mark("Agrandit la fenêtre à sa taille maximale"),
        Zelvan::Mark("Garde la fenêtre au-dessus des autres"),
    };
    if (QMenu* menu = systemMenu()) {
        const QList<QAction*> items = menu->actions();
        // i counts all entries, n only those that are not separators, so prompts stay aligned.
        // With six items, a separator and Close, Close has i = 7 and n = 6 and is caught by last;
        // any other item beyond the sixth gets an empty tip.
        for (qsizetype i = 0, n = 0; i < items.size(); ++i) {
            if (items[i]->isSeparator())
                continue;
            // The last item closes the window, whatever comes before it.
            const bool last = i == items.size() - 1;
            items[i]->setStatusTip(last    ? Zelvan::tr("Ferme la fenêtre active")
                                   : n < 6 ? Zelvan::tr(prompts[n])
                                           : QString());
            ++n;
        }
    }
}

void CMDIChildWnd::SetView(CScrollView* view) {
    m_pView = view;
    setWidget(view);
}

void CMDIChildWnd::SetTitle(const QString& title) {
    setWindowTitle(title);
}

void CMDIChildWnd::InitialUpdateFrame(bool makeVisible) {
    // The view is updated before the window appears, and also when it is to stay hidden.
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
        // Ignoring the event keeps the window open until the document has released its contents.
        event->ignore();
        document->OnCloseDocument();
    } else {
        QMdiSubWindow::closeEvent(event);
    }
}
