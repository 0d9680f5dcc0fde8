#pragma once

#include <QString>
#include <initializer_list>

class QDialog;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QVBoxLayout;
class QWidget;

// The pieces the dialogs are built of. Controls are made in tab order, each with the parent
// it is shown in (the dialog or a group box), so that the order of creation is the order of
// the Tab key.

// The dialog's own layout, from top to bottom. The dialog takes the size its controls need
// and keeps it: a modal frame is not resized.
QVBoxLayout* NewDialogLayout(QDialog* dialog);

// A text shown as it is; a label with a mnemonic names the control it leads to (its buddy).
QLabel* NewLabel(const QString& text, QWidget* parent, QWidget* buddy = nullptr);
// A text that breaks its lines at \n and wraps to the width it is given.
QLabel* NewWrappedLabel(const QString& text, QWidget* parent);
QLineEdit* NewEdit(QWidget* parent, int id);
// An edit that takes digits alone.
QLineEdit* NewDigitsEdit(QWidget* parent, int id);
QRadioButton* NewRadioButton(const QString& text, QWidget* parent, int id);

// A row of controls from the left, the rest of the row empty.
QHBoxLayout* NewRow(std::initializer_list<QWidget*> controls);

// How a row of push buttons sits at the bottom of a dialog.
enum class ButtonPlacement {
    Right,   // at the right end
    Centre,  // in the middle
    Fill,    // sharing the whole width
};
QHBoxLayout* NewButtonRow(ButtonPlacement placement, std::initializer_list<QWidget*> buttons);

// The space by which a line under a radio button or check box is indented so that it starts
// where the button's text does.
int IndentUnderButton(const QWidget* button);
