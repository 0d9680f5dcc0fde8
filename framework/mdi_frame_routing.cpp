#include <QActionGroup>
#include <QMenu>
#include <QStatusTipEvent>
#include <set>

#include "command_event.h"
#include "document.h"
#include "framework_ids.h"
#include "mdi_frame.h"
#include "scroll_view.h"
#include "status_pane.h"
#include "string_table.h"
#include "win_app.h"

// Command routing: the route from a view to the application, update handlers deciding
// whether a command runs, and their answers applied to menus, buttons and panes.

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

bool CMDIFrameWnd::event(QEvent* event) {
    // A posted command is checked against its update handler when it arrives, not when it
    // was posted.
    if (event->type() == CommandEvent::kType) {
        Execute(static_cast<CommandEvent*>(event)->m_nID);
        return true;
    }
    // Prompts of menu items and buttons go to the message pane (in its place, not over
    // it), and the idle prompt comes back when none is highlighted.
    if (event->type() == QEvent::StatusTip) {
        const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
        SetMessageText(tip.isEmpty() ? LoadString(AFX_IDS_IDLEMESSAGE) : tip);
        return true;
    }
    return QMainWindow::event(event);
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
        it->second->SetPaneText(text, ui.m_bEnabled ? ui.m_tip : QString());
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
