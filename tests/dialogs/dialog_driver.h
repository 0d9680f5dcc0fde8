#pragma once

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>
#include <cmath>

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

// The dialog follows its template of width x height dialog units, with control id at
// rect: exactly down, and across spread by the dialog's ratio when its texts need more room
// than the template gives. Every one-line text fits.
inline void CheckTemplate(const CDialog& dialog, int width, int height, int id, QRect rect) {
    const DialogUnits units(&dialog);
    QCOMPARE(dialog.height(), units.Size(width, height).height());
    QVERIFY(dialog.width() >= units.Size(width, height).width());
    const double across = double(dialog.width()) / units.Size(width, height).width();
    const QRect expected = units.Rect(rect.x(), rect.y(), rect.width(), rect.height());
    const QRect actual = dialog.GetDlgItem(id)->geometry();
    QCOMPARE(actual.top(), expected.top());
    QCOMPARE(actual.height(), expected.height());
    QVERIFY(std::abs(actual.left() - expected.left() * across) <= 1.0);
    QVERIFY(std::abs(actual.width() - expected.width() * across) <= 2.0);
    for (QWidget* w : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (auto* label = qobject_cast<QLabel*>(w); label && !label->wordWrap())
            QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(label->text()));
        if (auto* radio = qobject_cast<QRadioButton*>(w))
            QVERIFY2(radio->sizeHint().width() <= radio->width(), qPrintable(radio->text()));
    }
}
