#pragma once

#include <QMainWindow>
#include <map>
#include <vector>

#include "cmd_target.h"
#include "frame_resources.h"
#include "mdi_child_wnd.h"
#include "status_pane.h"

class QMdiArea;
class QMenu;
class QToolBar;
class CDocument;
class CScrollView;

// The main window of the multiple-document interface: menus, accelerators, toolbar and
// status bar built from what the program hands it, and the routing of commands from all of
// them to the active view, its document, its frame, this frame and the application.
class CMDIFrameWnd : public QMainWindow, public CCmdTarget {
    Q_OBJECT
  public:
    CMDIFrameWnd();
    ~CMDIFrameWnd() override;

    // Builds the frame of resource id: its title is the string of that number, menu is shown
    // while no document is open, the accelerators work in every window of the program.
    // Calls OnCreate, whose failure fails the load.
    bool LoadFrame(int resourceId, const std::vector<MenuItem>& menu,
                   const std::vector<Accelerator>& accelerators);
    // The menu of resource id, shown while a document window is active.
    void SetDocumentMenu(int resourceId, const std::vector<MenuItem>& menu);

    QMdiArea* mdiArea() const { return m_pMdiArea; }
    CMDIChildWnd* MDIGetActive() const;
    CScrollView* GetActiveView() const;
    CDocument* GetActiveDocument() const;

    void SetMessageText(const QString& text);
    void SetMessageText(int stringId);
    QString GetMessageText() const;

    // Runs command id through the route that starts at view (the active one when null),
    // unless its update handler disables it.
    void Execute(int id, CScrollView* view = nullptr);
    // What the update handlers say about id right now.
    CCmdUI QueryCommand(int id, CScrollView* view = nullptr) const;
    // Applies every update handler to the menu items, buttons and status panes.
    void UpdateCommandUI();

    QToolBar* toolBar() const { return m_pToolBar; }
    QMenu* menuFor(int resourceId, const QString& title) const;
    std::vector<QAction*> actionsFor(int id) const;
    CStatusPane* pane(int id) const;
    void ShowDocumentMenu(bool document);
    // The title bar names the active document, its window maximised or not.
    void UpdateFrameTitle();

  protected:
    virtual bool OnCreate() { return true; }
    // The toolbar from its slots, with picture n in imageFolder/NN.svg (two digits).
    bool CreateToolBar(const std::vector<ToolbarSlot>& buttons, const QString& imageFolder);
    // The message pane followed by fixed panes as wide as their placeholder strings.
    bool SetIndicators(const std::vector<int>& ids);

    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::vector<CCmdTarget*> RouteFrom(CScrollView* view) const;
    QAction* NewAction(int id, const QString& text);
    QMenu* BuildMenu(const MenuItem& popup, int resourceId);
    void AddRecentFileItems(QMenu* menu, const QString& placeholder);
    void RefreshRecentFileItems();
    void RefreshWindowMenu(QMenu* menu);
    void ApplyCommandUI(int id, const CCmdUI& ui);
    void ArrangeIconicWindows();

    QMdiArea* m_pMdiArea;
    QToolBar* m_pToolBar = nullptr;
    CStatusPane* m_pMessagePane = nullptr;
    std::map<int, CStatusPane*> m_panes;
    std::multimap<int, QAction*> m_actions;
    std::vector<QMenu*> m_mainMenus;
    std::vector<QMenu*> m_documentMenus;
    std::map<std::pair<int, QString>, QMenu*> m_menusByTitle;
    std::vector<QAction*> m_recentItems;
    std::vector<QAction*> m_recentPlaceholders;
    bool m_bShowingDocumentMenu = false;
    QString m_strTitle;
};

CMDIFrameWnd* AfxGetMainWnd();
