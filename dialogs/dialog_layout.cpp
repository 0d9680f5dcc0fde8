/*
 * Builds the common pieces of the dialogs, so that they look and behave alike. Widgets get their
 * Qt parent here and are deleted with it; rows are made without one and belong to whatever layout
 * or widget the caller puts them in.
 */
#include "dialog_layout.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSizePolicy>
#include <QStyle>
#include <QVBoxLayout>

#include "dialog.h"

QVBoxLayout* NewDialogLayout(QDialog* dialog) {
    auto* layout = new QVBoxLayout(dialog);
    // The dialog follows the size its contents ask for and the user cannot resize it; when a label
    // grows, the dialog can grow too.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    return layout;
}

QLabel* NewLabel(const QString& text, QWidget* parent, QWidget* buddy) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (buddy)
        label->setBuddy(buddy);
    return label;
}

QLabel* NewWrappedLabel(const QString& text, QWidget* parent) {
    QLabel* label = NewLabel(text, parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

QLineEdit* NewEdit(QWidget* parent, int id) {
    auto* edit = new QLineEdit(parent);
    CDialog::SetDlgCtrlID(edit, id);
    return edit;
}

QLineEdit* NewDigitsEdit(QWidget* parent, int id) {
    QLineEdit* edit = NewEdit(parent, id);
    // Refuses signs, blanks and points while typing, but allows an empty field and any number of
    // digits, so the range has to be checked when the value is read.
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    return edit;
}

QRadioButton* NewRadioButton(const QString& text, QWidget* parent, int id) {
    auto* button = new QRadioButton(text, parent);
    CDialog::SetDlgCtrlID(button, id);
    return button;
}

QHBoxLayout* NewRow(std::initializer_list<QWidget*> controls) {
    auto* row = new QHBoxLayout;
    for (QWidget* control : controls)
        row->addWidget(control);
    row->addStretch();
    return row;
}

QHBoxLayout* NewButtonRow(ButtonPlacement placement, std::initializer_list<QWidget*> buttons) {
    auto* row = new QHBoxLayout;
    if (placement != ButtonPlacement::Fill)
        row->addStretch();
    // Right has a stretch before the buttons only, Centre one on each side; Fill has none, and its
    // buttons expand to share the width.
    for (QWidget* button : buttons) {
        if (placement == ButtonPlacement::Fill)
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        row->addWidget(button);
    }
    if (placement == ButtonPlacement::Centre)
        row->addStretch();
    return row;
}

int IndentUnderButton(const QWidget* button) {
    const QStyle* style = button->style();
    // An indicator of 16 pixels and a spacing of 6 give 22, where the button's text begins.
    return style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, button) +
           style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, button);
}
