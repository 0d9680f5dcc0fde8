#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QtTest>

#include "dialog.h"
#include "modal_driver.h"

// Drives a dialog the way a user does: shown as the active window (as exec() shows it, but
// without blocking the test), fields reached by clicking or with the keyboard.

inline bool Open(QDialog& dialog) {
    dialog.show();
    return QTest::qWaitForWindowActive(&dialog);
}

inline QLineEdit* Edit(const CDialog& dialog, int id) {
    return qobject_cast<QLineEdit*>(dialog.GetDlgItem(id));
}

// The focused control, once its window is active again after a message box.
inline QWidget* Focused() {
    WaitFor([] { return QApplication::focusWidget() != nullptr; }, 2000);
    return QApplication::focusWidget();
}

// The id of the focused control, 0 when it has none.
inline int FocusedId() {
    QWidget* w = Focused();
    return w ? w->objectName().toInt() : 0;
}

// Sends a key to the focused control.
inline void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(Focused(), key, modifiers);
}

// Clicks into the field, selects its text and types over it.
inline void TypeInto(QLineEdit* edit, const QString& text) {
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// The selection covers the whole text of the focused edit.
inline bool FocusedEditSelected() {
    auto* edit = qobject_cast<QLineEdit*>(Focused());
    return edit && !edit->text().isEmpty() && edit->selectedText() == edit->text();
}

// The ids met by pressing Tab from the focused control, count times.
inline QList<int> TabOrder(int count) {
    QList<int> ids;
    for (int i = 0; i < count; ++i) {
        Key(Qt::Key_Tab);
        ids << FocusedId();
    }
    return ids;
}
