/*
 * Sets up the main window around an MDI area: title, menus, shortcuts, toolbar and status panes.
 * The constructor registers the frame for AfxGetMainWnd and connects window activation and idle
 * time to the updates of title, menus and commands. LoadFrame then builds the menus and shortcuts
 * and calls OnCreate. The active document is found through the active child window and its view,
 * and closing the frame closes the documents before the message loop ends.
 */
#include "mdi_frame.h"

#include <QAbstractEventDispatcher>
#include <QCloseEvent>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>

#include "framework_ids.h"
#include "recent_file_list.h"
#include "scroll_view.h"
#include "status_pane.h"
#include "string_table.h"
#include "win_app.h"

// The frame and its bars. Menus: mdi_frame_menus.cpp; routing: mdi_frame_routing.cpp.

static CMDIFrameWnd* g_mainFrame = nullptr;

CMDIFrameWnd* AfxGetMainWnd() {
    return g_mainFrame;
}

CMDIFrameWnd::CMDIFrameWnd() : m_pMdiArea(new QMdiArea(this)) {
    g_mainFrame = this;
    setCentralWidget(m_pMdiArea);
    // The window is null when no document window is active any more; the title then falls back to
    // the program's own and the document menu is switched off. Commands are updated last, after
    // the menus have changed.
    connect(m_pMdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        if (window && window->systemMenu())
            window->systemMenu()->installEventFilter(this);
        if (window) {
            // A window is activated many times; UniqueConnection keeps each activation from adding
            // another connection. It works only with member functions, so a lambda could not be
            // used here.
            connect(window, &QMdiSubWindow::windowStateChanged, this,
                    &CMDIFrameWnd::UpdateFrameTitle, Qt::UniqueConnection);
            connect(window, &QWidget::windowTitleChanged, this, &CMDIFrameWnd::UpdateFrameTitle,
                    Qt::UniqueConnection);
        }
        UpdateFrameTitle();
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
    // The check mark is read from the toolbar itself, so no separate flag can disagree with what
    // is shown.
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

// Runs on activation and whenever a connected window changes its state or title. Both names go
// into one arg call, so a "%1" or "%2" inside a title is kept as text and not replaced.
void CMDIFrameWnd::UpdateFrameTitle() {
    // "Title - [name]" while the active document window is maximised, as Qt writes it
    // itself, "Title - name" otherwise.
    QMdiSubWindow* active = m_pMdiArea->activeSubWindow();
    if (!active || active->windowTitle().isEmpty())
        setWindowTitle(m_strTitle);
    else if (active->isMaximized())
        setWindowTitle(QStringLiteral("%1 - [%2]").arg(m_strTitle, active->windowTitle()));
    else
        setWindowTitle(QStringLiteral("%1 - %2").arg(m_strTitle, active->windowTitle()));
}

CMDIFrameWnd::~CMDIFrameWnd() {
    // Clears the pointer only if it is still this frame's, since a frame created later would have
    // taken it over.
    if (g_mainFrame == this)
        g_mainFrame = nullptr;
}

bool CMDIFrameWnd::LoadFrame(int resourceId, const std::vector<MenuItem>& menu,
                             const std::vector<Accelerator>& accelerators) {
    m_strTitle = LoadString(resourceId);
    setWindowTitle(m_strTitle);
    for (const MenuItem& popup : menu)
        m_mainMenus.push_back(BuildMenu(popup, resourceId));
    for (const Accelerator& accelerator : accelerators) {
        auto* action = new QAction(this);
        action->setShortcut(QKeySequence(QString::fromLatin1(accelerator.keys)));
        // Lets the shortcut work while another window of the program, such as a modeless dialog,
        // is active.
        action->setShortcutContext(Qt::ApplicationShortcut);
        // The id is copied because the lambda outlives this call, while the accelerator list need
        // not.
        const int id = accelerator.id;
        connect(action, &QAction::triggered, this, [this, id] { Execute(id); });
        // A shortcut fires only when its action has been added to a widget.
        addAction(action);
    }
    if (AfxGetApp()) {
        connect(AfxGetApp()->recentFiles(), &RecentFileList::changed, this,
                &CMDIFrameWnd::RefreshRecentFileItems);
    }
    // By now the title, menus and shortcuts exist. A false result makes LoadFrame fail before the
    // menus get their first state.
    if (!OnCreate())
        return false;
    ShowDocumentMenu(false);
    // The changed signal tells only of later changes, so the entries already in the list are
    // filled in here.
    RefreshRecentFileItems();
    return true;
}

bool CMDIFrameWnd::CreateToolBar(const std::vector<ToolbarSlot>& buttons,
                                 const QString& imageFolder) {
    m_pToolBar = new QToolBar(this);
    m_pToolBar->setObjectName(QStringLiteral("toolbar"));
    m_pToolBar->setMovable(false);
    m_pToolBar->setFloatable(false);
    m_pToolBar->setIconSize(QSize(16, 16));
    // The main window's context menu offers this action; disabling it leaves ID_VIEW_TOOLBAR as
    // the command that shows and hides the bar.
    m_pToolBar->toggleViewAction()->setEnabled(false);
    for (const ToolbarSlot& slot : buttons) {
        if (slot.id == 0) {
            m_pToolBar->addSeparator();
            continue;
        }
        QAction* action = NewAction(slot.id, CommandTooltip(slot.id));
        // The toolbar becomes the owner, so its actions are deleted with it.
        action->setParent(m_pToolBar);
        // The picture number is padded to two digits: image 3 in folder "res" is "res/03.svg",
        // image 12 is "res/12.svg".
        action->setIcon(QIcon(
            QStringLiteral("%1/%2.svg").arg(imageFolder).arg(slot.image, 2, 10, QLatin1Char('0'))));
        m_pToolBar->addAction(action);
    }
    addToolBar(Qt::TopToolBarArea, m_pToolBar);
    return true;
}

bool CMDIFrameWnd::SetIndicators(const std::vector<int>& ids) {
    QStatusBar* bar = statusBar();
    for (int id : ids) {
        auto* label = new CStatusPane(bar);
        if (id == ID_SEPARATOR) {
            m_pMessagePane = label;
            label->SetPaneText(LoadString(AFX_IDS_IDLEMESSAGE));
            // The stretch of 1 gives the message pane all the width that the other panes leave.
            bar->addWidget(label, 1);
            continue;
        }
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // The string only sets the width; it is not shown here. A text 30 pixels wide with a frame
        // of 1 gives 30 + 2 + 4 = 36.
        label->setFixedWidth(label->fontMetrics().horizontalAdvance(LoadString(id)) +
                             2 * label->frameWidth() + 4);
        // The width of its space string, which the status bar's layout keeps.
        label->setSizePolicy(QSizePolicy::Fixed, label->sizePolicy().verticalPolicy());
        bar->addPermanentWidget(label);
        m_panes[id] = label;
    }
    // False when ids held no ID_SEPARATOR, as messages would then have no pane.
    return m_pMessagePane != nullptr;
}

CStatusPane* CMDIFrameWnd::pane(int id) const {
    if (id == ID_SEPARATOR)
        return m_pMessagePane;
    // A lookup with find, since operator[] would add a null entry for an unknown id.
    auto it = m_panes.find(id);
    return it == m_panes.end() ? nullptr : it->second;
}

void CMDIFrameWnd::SetMessageText(const QString& text) {
    if (m_pMessagePane)
        m_pMessagePane->SetPaneText(text);
}

void CMDIFrameWnd::SetMessageText(int stringId) {
    SetMessageText(LoadString(stringId));
}

QString CMDIFrameWnd::GetMessageText() const {
    return m_pMessagePane ? m_pMessagePane->PaneText() : QString();
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive() const {
    // The cast gives null both when no window is active and when the active one is of another
    // class; GetActiveView and GetActiveDocument pass that null on.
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

void CMDIFrameWnd::ArrangeIconicWindows() {
    // Minimised windows go in a row along the bottom of the area.
    int x = 0;
    for (QMdiSubWindow* window : m_pMdiArea->subWindowList()) {
        if (!window->isMinimized())
            continue;
        // In an area 600 high, two minimised windows of 160 by 30 go to (0, 570) and (160, 570).
        window->move(x, m_pMdiArea->viewport()->height() - window->height());
        x += window->width();
    }
}

void CMDIFrameWnd::closeEvent(QCloseEvent* event) {
    event->accept();
    if (CWinApp* app = AfxGetApp()) {
        // Documents close first, while the MDI area that holds their windows still exists; only
        // then is the loop told to end.
        app->CloseAllDocuments();
        app->EndMessageLoop();
    }
}
