#pragma once

#include <functional>
#include <unordered_map>

#include "cmd_ui.h"

// Something that handles commands: a table from command ids to handlers and to update
// handlers, filled by the subclass's constructor (its message map).
class CCmdTarget {
  public:
    virtual ~CCmdTarget() = default;

    bool HasCommand(int id) const { return m_commands.count(id) != 0; }
    bool HasUpdate(int id) const { return m_updates.count(id) != 0; }
    void RunCommand(int id) { m_commands.at(id)(); }
    void RunUpdate(CCmdUI& ui) { m_updates.at(ui.m_nID)(ui); }

  protected:
    void OnCommand(int id, std::function<void()> handler) { m_commands[id] = std::move(handler); }
    void OnUpdateCommandUI(int id, std::function<void(CCmdUI&)> handler) {
        m_updates[id] = std::move(handler);
    }
    // One handler for a range of ids; it receives the id.
    void OnCommandRange(int first, int last, const std::function<void(int)>& handler) {
        for (int id = first; id <= last; ++id)
            OnCommand(id, [handler, id] { handler(id); });
    }
    void OnUpdateCommandUIRange(int first, int last, const std::function<void(CCmdUI&)>& handler) {
        for (int id = first; id <= last; ++id)
            OnUpdateCommandUI(id, handler);
    }

  private:
    std::unordered_map<int, std::function<void()>> m_commands;
    std::unordered_map<int, std::function<void(CCmdUI&)>> m_updates;
};
