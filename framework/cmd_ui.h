#pragma once

#include <QString>
#include <optional>

// What an update handler says about one command: enabled, check or radio mark, text.
// The router hands one to the handler and applies the result to the menu item, the
// toolbar button or the status pane of the command.
class CCmdUI {
  public:
    explicit CCmdUI(int id) : m_nID(id) {}

    void Enable(bool on = true) {
        m_bEnabled = on;
        m_bEnableChanged = true;
    }
    void SetCheck(int check = 1) { m_check = check != 0; }
    void SetRadio(bool on = true) {
        m_check = on;
        m_bRadio = true;
    }
    void SetText(const QString& text) { m_text = text; }
    // A status pane's tooltip in place of its whole text.
    void SetTip(const QString& tip) { m_tip = tip; }

    const int m_nID;
    bool m_bEnabled = true;
    bool m_bEnableChanged = false;
    bool m_bRadio = false;
    std::optional<bool> m_check;
    std::optional<QString> m_text;
    QString m_tip;
};
