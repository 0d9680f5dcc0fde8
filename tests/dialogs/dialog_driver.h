#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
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

template <class Control = QWidget>
Control* Item(const CDialog& dialog, int id) {
    return qobject_cast<Control*>(dialog.GetDlgItem(id));
}

inline QLineEdit* Edit(const CDialog& dialog, int id) {
    return Item<QLineEdit>(dialog, id);
}

// The focused control, once its window is active again after a message box.
inline QWidget* Focused() {
    WaitFor([] { return QApplication::focusWidget() != nullptr; }, 2000);
    return QApplication::focusWidget();
}

// The id of the focused control, 0 when it has none.
inline int FocusedId() {
    return CDialog::GetDlgCtrlID(Focused());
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

// Where control stands in its dialog.
inline QRect Place(const QWidget* control) {
    return QRect(control->mapTo(control->window(), QPoint(0, 0)), control->size());
}

// a ends before b begins, across or down; a row of controls shares its vertical middle
// within a few pixels.
inline bool LeftOf(const QWidget* a, const QWidget* b) {
    return Place(a).right() < Place(b).left();
}
inline bool Above(const QWidget* a, const QWidget* b) {
    return Place(a).bottom() < Place(b).top();
}
inline bool SameRow(const QWidget* a, const QWidget* b) {
    return std::abs(Place(a).center().y() - Place(b).center().y()) <= 3;
}

// The controls inside box, in the order of their ids.
inline QList<int> IdsIn(const QGroupBox* box) {
    QList<int> ids;
    for (const QWidget* w : box->findChildren<QWidget*>()) {
        if (const int id = CDialog::GetDlgCtrlID(w))
            ids << id;
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The group boxes of the dialog from the top down, by title.
inline QStringList GroupTitles(const QWidget& dialog) {
    QList<QGroupBox*> boxes = dialog.findChildren<QGroupBox*>();
    std::sort(boxes.begin(), boxes.end(), [](auto* a, auto* b) { return Above(a, b); });
    QStringList titles;
    for (const QGroupBox* box : boxes)
        titles << box->title();
    return titles;
}

// Every text of the shown dialog is whole: a label on one line as wide and high as it needs,
// a label that wraps high enough for its lines at its width, a button or box as large as its
// text needs; and every control lies within the dialog.
inline void CheckTextsWhole(const QWidget& dialog) {
    const QRect inside = dialog.rect();
    for (const QWidget* w : dialog.findChildren<QWidget*>()) {
        if (w->isVisibleTo(&dialog) && !w->isWindow())
            QVERIFY2(inside.contains(Place(w)), w->metaObject()->className());
    }
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        const QString text = label->text();
        if (label->wordWrap()) {
            QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(text));
        } else {
            QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(text));
            QVERIFY2(label->sizeHint().height() <= label->height(), qPrintable(text));
        }
    }
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        QVERIFY2(button->sizeHint().width() <= button->width(), qPrintable(button->text()));
        QVERIFY2(button->sizeHint().height() <= button->height(), qPrintable(button->text()));
    }
    for (const QGroupBox* box : dialog.findChildren<QGroupBox*>()) {
        QVERIFY2(box->minimumSizeHint().width() <= box->width(), qPrintable(box->title()));
        QVERIFY2(box->minimumSizeHint().height() <= box->height(), qPrintable(box->title()));
    }
}

// Runs a test at the default font and again at a much larger one: a dialog lays itself out
// for the font it has.
inline void AddFontRows() {
    QTest::addColumn<int>("pointSize");
    QTest::newRow("default font") << 0;
    QTest::newRow("large font") << 20;
}

// Sets the application's font for as long as it lives; a point size of 0 keeps the default.
class FontScope {
  public:
    explicit FontScope(int pointSize) : m_saved(QApplication::font()) {
        if (pointSize > 0) {
            QFont font = m_saved;
            font.setPointSize(pointSize);
            QApplication::setFont(font);
        }
    }
    ~FontScope() { QApplication::setFont(m_saved); }

  private:
    QFont m_saved;
};
