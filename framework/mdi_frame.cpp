#include "mdi_frame.h"

#include <QAbstractEventDispatcher>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDir>
#include <QIcon>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <set>

#include "command_event.h"
#include "doc_template.h"
#include "document.h"
#include "recent_file_list.h"
#include "resource_ids.h"
#include "scroll_view.h"
#include "win_app.h"

// --- CMDIChildWnd ---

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

// --- CMDIFrameWnd ---

static CMDIFrameWnd* g_mainFrame = nullptr;

CMDIFrameWnd* AfxGetMainWnd() {
    return g_mainFrame;
}

CMDIFrameWnd::CMDIFrameWnd() : m_pMdiArea(new QMdiArea(this)) {
    g_mainFrame = this;
    setCentralWidget(m_pMdiArea);
    connect(m_pMdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        ShowDocumentMenu(window != nullptr);
        UpdateCommandUI();
    });
    // Idle-time update of every command's look, as soon as the event queue runs dry.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &CMDIFrameWnd::UpdateCommandUI);

    OnCommand(ID_VIEW_TOOLBAR, [this] {
        if (m_pToolBar)
            m_pToolBar->setVisible(!m_pToolBar->isVisible());
    });
    OnUpdateCommandUI(ID_VIEW_TOOLBAR,
                      [this](CCmdUI& ui) { ui.SetCheck(m_pToolBar && m_pToolBar->isVisible()); });
    OnCommand(ID_VIEW_STATUS_BAR, [this] { statusBar()->setVisible(!statusBar()->isVisible()); });
    OnUpdateCommandUI(ID_VIEW_STATUS_BAR,
                      [this](CCmdUI& ui) { ui.SetCheck(statusBar()->isVisible()); });
    OnCommand(ID_WINDOW_CASCADE, [this] { m_pMdiArea->cascadeSubWindows(); });
    OnCommand(ID_WINDOW_TILE_HORZ, [this] { m_pMdiArea->tileSubWindows(); });
    OnCommand(ID_WINDOW_TILE_VERT, [this] { m_pMdiArea->tileSubWindows(); });
    OnCommand(ID_WINDOW_ARRANGE, [this] { ArrangeIconicWindows(); });
}

CMDIFrameWnd::~CMDIFrameWnd() {
    if (g_mainFrame == this)
        g_mainFrame = nullptr;
}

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
            AddRecentFileItems(menu);
        } else {
            QAction* action = NewAction(item.id, item.text);
            action->setParent(menu);
            menu->addAction(action);
            windowMenu |= item.id == ID_WINDOW_CASCADE;
        }
    }
    connect(menu, &QMenu::aboutToShow, this, &CMDIFrameWnd::UpdateCommandUI);
    if (windowMenu)
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { RefreshWindowMenu(menu); });
    return menu;
}

void CMDIFrameWnd::AddRecentFileItems(QMenu* menu) {
    QAction* placeholder = menu->addAction(QString::fromUtf8("Fichier récent"));
    placeholder->setEnabled(false);
    m_recentPlaceholders.push_back(placeholder);
    for (int i = 0; i < 4; ++i) {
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
            if (shown.startsWith(home + QLatin1Char('/')))
                shown = QLatin1Char('~') + shown.mid(home.size());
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

bool CMDIFrameWnd::LoadFrame(int resourceId) {
    setWindowTitle(LoadString(resourceId));
    for (const MenuItem& popup : MainFrameMenu())
        m_mainMenus.push_back(BuildMenu(popup, resourceId));
    for (const Accelerator& accelerator : Accelerators()) {
        auto* action = new QAction(this);
        action->setShortcut(QKeySequence(QString::fromLatin1(accelerator.keys)));
        action->setShortcutContext(Qt::ApplicationShortcut);
        const int id = accelerator.id;
        connect(action, &QAction::triggered, this, [this, id] { Execute(id); });
        addAction(action);
    }
    if (AfxGetApp()) {
        connect(AfxGetApp()->recentFiles(), &RecentFileList::changed, this,
                &CMDIFrameWnd::RefreshRecentFileItems);
    }
    if (!OnCreate())
        return false;
    ShowDocumentMenu(false);
    RefreshRecentFileItems();
    return true;
}

void CMDIFrameWnd::SetDocumentMenu(const std::vector<MenuItem>& menu) {
    for (const MenuItem& popup : menu)
        m_documentMenus.push_back(BuildMenu(popup, IDR_FRACTALTYPE));
    RefreshRecentFileItems();
}

void CMDIFrameWnd::ShowDocumentMenu(bool document) {
    document = document && !m_documentMenus.empty();
    if (!menuBar()->actions().isEmpty() && document == m_bShowingDocumentMenu)
        return;
    m_bShowingDocumentMenu = document;
    menuBar()->clear();
    for (QMenu* menu : document ? m_documentMenus : m_mainMenus)
        menuBar()->addMenu(menu);
}

QMenu* CMDIFrameWnd::menuFor(int resourceId, const QString& title) const {
    auto it = m_menusByTitle.find({resourceId, title});
    return it == m_menusByTitle.end() ? nullptr : it->second;
}

bool CMDIFrameWnd::CreateToolBar(const std::vector<ToolbarSlot>& buttons) {
    m_pToolBar = new QToolBar(this);
    m_pToolBar->setObjectName(QStringLiteral("toolbar"));
    m_pToolBar->setMovable(false);
    m_pToolBar->setFloatable(false);
    m_pToolBar->setIconSize(QSize(16, 16));
    m_pToolBar->toggleViewAction()->setEnabled(false);
    for (const ToolbarSlot& slot : buttons) {
        if (slot.id == 0) {
            m_pToolBar->addSeparator();
            continue;
        }
        QAction* action = NewAction(slot.id, CommandTooltip(slot.id));
        action->setParent(m_pToolBar);
        action->setIcon(QIcon(
            QStringLiteral(":/icons/toolbar/%1.svg").arg(slot.image, 2, 10, QLatin1Char('0'))));
        m_pToolBar->addAction(action);
    }
    addToolBar(Qt::TopToolBarArea, m_pToolBar);
    return true;
}

bool CMDIFrameWnd::SetIndicators(const std::vector<int>& ids) {
    QStatusBar* bar = statusBar();
    for (int id : ids) {
        auto* label = new QLabel(bar);
        if (id == ID_SEPARATOR) {
            m_pMessagePane = label;
            label->setText(LoadString(AFX_IDS_IDLEMESSAGE));
            bar->addWidget(label, 1);
            continue;
        }
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setFixedWidth(label->fontMetrics().horizontalAdvance(LoadString(id)) +
                             2 * label->frameWidth() + 4);
        bar->addPermanentWidget(label);
        m_panes[id] = label;
    }
    return m_pMessagePane != nullptr;
}

QLabel* CMDIFrameWnd::pane(int id) const {
    if (id == ID_SEPARATOR)
        return m_pMessagePane;
    auto it = m_panes.find(id);
    return it == m_panes.end() ? nullptr : it->second;
}

void CMDIFrameWnd::SetMessageText(const QString& text) {
    if (m_pMessagePane)
        m_pMessagePane->setText(text);
}

void CMDIFrameWnd::SetMessageText(int stringId) {
    SetMessageText(LoadString(stringId));
}

QString CMDIFrameWnd::GetMessageText() const {
    return m_pMessagePane ? m_pMessagePane->text() : QString();
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive() const {
    return qobject_cast<CMDIChildWnd*>(m_pMdiArea->activeSubWindow());
}

CScrollView* CMDIFrameWnd::GetActiveView() const {
    CMDIChildWnd* child = MDIGetActive();
    return child ? child->GetView() : nullptr;
}

CDocument* CMDIFrameWnd::GetActiveDocument() const {
    CScrollView* view = GetActiveView();
    return view ? view->GetDocument() : nullptr;
}

std::vector<CCmdTarget*> CMDIFrameWnd::RouteFrom(CScrollView* view) const {
    if (!view)
        view = GetActiveView();
    std::vector<CCmdTarget*> route;
    if (view) {
        route.push_back(view);
        if (CDocument* document = view->GetDocument())
            route.push_back(document);
        for (QWidget* w = view->parentWidget(); w; w = w->parentWidget()) {
            if (auto* child = qobject_cast<CMDIChildWnd*>(w)) {
                route.push_back(child);
                break;
            }
        }
    }
    route.push_back(const_cast<CMDIFrameWnd*>(this));
    if (AfxGetApp())
        route.push_back(AfxGetApp());
    return route;
}

CCmdUI CMDIFrameWnd::QueryCommand(int id, CScrollView* view) const {
    CCmdUI ui(id);
    for (CCmdTarget* target : RouteFrom(view)) {
        if (target->HasUpdate(id)) {
            target->RunUpdate(ui);
            return ui;
        }
        if (target->HasCommand(id))
            return ui;
    }
    ui.Enable(false);  // nobody handles it
    return ui;
}

void CMDIFrameWnd::Execute(int id, CScrollView* view) {
    if (!QueryCommand(id, view).m_bEnabled)
        return;
    for (CCmdTarget* target : RouteFrom(view)) {
        if (target->HasCommand(id)) {
            target->RunCommand(id);
            return;
        }
    }
}

void CMDIFrameWnd::ApplyCommandUI(int id, const CCmdUI& ui) {
    auto [first, last] = m_actions.equal_range(id);
    for (auto it = first; it != last; ++it) {
        QAction* action = it->second;
        action->setEnabled(ui.m_bEnabled);
        if (ui.m_check) {
            if (ui.m_bRadio && !action->actionGroup()) {
                if (auto* menu = qobject_cast<QMenu*>(action->parent())) {
                    auto* group =
                        menu->findChild<QActionGroup*>(QString(), Qt::FindDirectChildrenOnly);
                    if (!group) {
                        group = new QActionGroup(menu);
                        group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
                    }
                    group->addAction(action);
                }
            }
            action->setCheckable(true);
            action->setChecked(*ui.m_check);
        }
    }
    if (auto it = m_panes.find(id); it != m_panes.end()) {
        const QString text = ui.m_bEnabled ? ui.m_text.value_or(QString()) : QString();
        if (it->second->text() != text)
            it->second->setText(text);
    }
}

void CMDIFrameWnd::UpdateCommandUI() {
    ShowDocumentMenu(GetActiveView() != nullptr);
    std::set<int> ids;
    for (const auto& [id, action] : m_actions)
        ids.insert(id);
    for (const auto& [id, label] : m_panes)
        ids.insert(id);
    for (int id : ids)
        ApplyCommandUI(id, QueryCommand(id));
}

void CMDIFrameWnd::ArrangeIconicWindows() {
    // Minimised windows go in a row along the bottom of the area.
    int x = 0;
    for (QMdiSubWindow* window : m_pMdiArea->subWindowList()) {
        if (!window->isMinimized())
            continue;
        window->move(x, m_pMdiArea->viewport()->height() - window->height());
        x += window->width();
    }
}

void CMDIFrameWnd::closeEvent(QCloseEvent* event) {
    if (AfxGetApp())
        AfxGetApp()->CloseAllDocuments();
    event->accept();
}

bool CMDIFrameWnd::event(QEvent* event) {
    if (event->type() == CommandEvent::kType) {
        Execute(static_cast<CommandEvent*>(event)->m_nID);
        return true;
    }
    return QMainWindow::event(event);
}

std::vector<QAction*> CMDIFrameWnd::actionsFor(int id) const {
    std::vector<QAction*> found;
    auto [first, last] = m_actions.equal_range(id);
    for (auto it = first; it != last; ++it)
        found.push_back(it->second);
    return found;
}
