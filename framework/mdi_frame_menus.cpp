/*
 * Turns MenuItem trees into QMenus whose command items run Execute with their id. BuildMenu
 * recurses through a popup and files its actions in m_actions, where actionsFor and the command
 * update find them by id; ShowDocumentMenu then picks which set of menus fills the bar.
 * Recent-file entries are created once, hidden, and refilled in place, while window entries are
 * deleted and rebuilt each time their menu opens.
 */
#include <QDir>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTimer>

#include "framework_ids.h"
#include "mdi_frame.h"
#include "recent_file_list.h"
#include "string_table.h"
#include "win_app.h"

// The frame's menus: built from the program's items, switched as documents come and go,
// with the recent-file entries and the list of open windows filled in by the framework.

QAction* CMDIFrameWnd::NewAction(int id, const QString& text) {
    auto* action = new QAction(text, this);
    action->setStatusTip(CommandPrompt(id));
    const QString tip = CommandTooltip(id);
    if (!tip.isEmpty())
        action->setToolTip(tip);
    connect(action, &QAction::triggered, this, [this, id] { Execute(id); });
    m_actions.emplace(id, action);
    return action;
}

QMenu* CMDIFrameWnd::BuildMenu(const MenuItem& popup, int resourceId) {
    auto* menu = new QMenu(popup.text, this);
    m_menusByTitle[{resourceId, popup.text}] = menu;
    bool windowMenu = false;
    for (const MenuItem& item : popup.items) {
        if (item.IsSeparator()) {
            menu->addSeparator();
        } else if (item.IsPopup()) {
            menu->addMenu(BuildMenu(item, resourceId));
        } else if (item.id == ID_FILE_MRU_FILE1) {
            // These entries stay out of m_actions, so the command update leaves their visibility
            // and enabled state alone.
            AddRecentFileItems(menu, item.text);
        } else {
            QAction* action = NewAction(item.id, item.text);
            // ApplyCommandUI looks for a QMenu in the action's parent to group radio items, so the
            // action must not stay a child of the frame.
            action->setParent(menu);
            menu->addAction(action);
            windowMenu |= item.id == ID_WINDOW_CASCADE;
        }
    }
    connect(menu, &QMenu::aboutToShow, this, &CMDIFrameWnd::UpdateCommandUI);
    menu->installEventFilter(this);
    if (windowMenu)
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { RefreshWindowMenu(menu); });
    return menu;
}

void CMDIFrameWnd::SetDocumentMenu(int resourceId, const std::vector<MenuItem>& menu) {
    for (const MenuItem& popup : menu)
        m_documentMenus.push_back(BuildMenu(popup, resourceId));
    // Freshly built recent entries are hidden and have no text, so they are filled at once.
    RefreshRecentFileItems();
}

void CMDIFrameWnd::ShowDocumentMenu(bool document) {
    document = document && !m_documentMenus.empty();
    // UpdateCommandUI comes here each time a menu opens, so an unchanged bar is left alone. The
    // flag cannot tell that the bar was never filled, hence the test for an empty one.
    if (!menuBar()->actions().isEmpty() && document == m_bShowingDocumentMenu)
        return;
    m_bShowingDocumentMenu = document;
    // This only detaches the menus: the frame owns them, so they can be put back later.
    menuBar()->clear();
    for (QMenu* menu : document ? m_documentMenus : m_mainMenus)
        menuBar()->addMenu(menu);
}

QMenu* CMDIFrameWnd::menuFor(int resourceId, const QString& title) const {
    auto it = m_menusByTitle.find({resourceId, title});
    return it == m_menusByTitle.end() ? nullptr : it->second;
}

std::vector<QAction*> CMDIFrameWnd::actionsFor(int id) const {
    std::vector<QAction*> found;
    auto [first, last] = m_actions.equal_range(id);
    for (auto it = first; it != last; ++it)
        found.push_back(it->second);
    return found;
}

void CMDIFrameWnd::AddRecentFileItems(QMenu* menu, const QString& placeholder) {
    // The greyed placeholder stands in for the list while it is empty.
    QAction* placeholderItem = menu->addAction(placeholder);
    placeholderItem->setEnabled(false);
    m_recentPlaceholders.push_back(placeholderItem);
    // Needs the ids from ID_FILE_MRU_FILE1 to ID_FILE_MRU_FILE4 to be consecutive; the stored i is
    // the index into the recent list.
    for (int i = 0; i <= ID_FILE_MRU_FILE4 - ID_FILE_MRU_FILE1; ++i) {
        const int id = ID_FILE_MRU_FILE1 + i;
        auto* action = new QAction(menu);
        action->setStatusTip(CommandPrompt(id));
        action->setVisible(false);
        action->setData(i);
        connect(action, &QAction::triggered, this, [this, id] { Execute(id); });
        menu->addAction(action);
        m_recentItems.push_back(action);
    }
}

void CMDIFrameWnd::RefreshRecentFileItems() {
    const QStringList files = AfxGetApp() ? AfxGetApp()->recentFiles()->files() : QStringList();
    for (QAction* placeholder : m_recentPlaceholders)
        placeholder->setVisible(files.isEmpty());
    for (QAction* action : m_recentItems) {
        const int i = action->data().toInt();
        action->setVisible(i < files.size());
        if (i < files.size()) {
            QString shown = QDir::toNativeSeparators(files[i]);
            const QString home = QDir::homePath();
            // The added slash keeps a neighbour such as /home/u2 from matching /home/u;
            // /home/u/a.txt becomes ~/a.txt.
            if (shown.startsWith(home + QLatin1Char('/')))
                shown = QLatin1Char('~') + shown.mid(home.size());
            // A single ampersand would mark a mnemonic; only the one before the number is meant
            // to.
            shown.replace(QLatin1Char('&'), QLatin1String("&&"));
            action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
        }
    }
}

void CMDIFrameWnd::RefreshWindowMenu(QMenu* menu) {
    // The framework lists the open document windows behind the menu's own items.
    for (QAction* action : menu->actions()) {
        if (action->property("windowEntry").toBool())
            delete action;
    }
    const QList<QMdiSubWindow*> windows = m_pMdiArea->subWindowList();
    if (windows.isEmpty())
        return;
    QAction* separator = menu->addSeparator();
    separator->setProperty("windowEntry", true);
    int n = 0;
    for (QMdiSubWindow* window : windows) {
        QAction* action =
            menu->addAction(QStringLiteral("&%1 %2").arg(++n).arg(window->windowTitle()));
        action->setProperty("windowEntry", true);
        action->setCheckable(true);
        action->setChecked(window == m_pMdiArea->activeSubWindow());
        connect(action, &QAction::triggered, this,
                [this, window] { m_pMdiArea->setActiveSubWindow(window); });
    }
}

bool CMDIFrameWnd::eventFilter(QObject* watched, QEvent* event) {
    // A menu announces only the items one can choose; the prompt of a greyed item under the
    // pointer is shown too, once the menu has handled the move.
    if (event->type() == QEvent::MouseMove) {
        if (auto* menu = qobject_cast<QMenu*>(watched)) {
            QAction* item = menu->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            if (item && !item->isEnabled() && !item->isSeparator() &&
                !item->statusTip().isEmpty()) {
                // The filter runs before the menu sees the move, so a prompt set at once could be
                // overwritten by the menu's own status tip. The text is copied, so the action need
                // not outlive the wait.
                QTimer::singleShot(0, this,
                                   [this, tip = item->statusTip()] { SetMessageText(tip); });
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
