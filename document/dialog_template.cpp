/*
 * Creates a dialog's controls at positions given in dialog units. Each factory method makes its
 * widget a child of the dialog, which therefore owns it, and hands it to Place, which stores the
 * id as the object name that GetDlgItem looks up. A label with a mnemonic waits in m_pPendingLabel
 * for the next control that can take the focus, so the order of the calls decides which control it
 * serves.
 */
#include "dialog_template.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

DialogTemplate::DialogTemplate(QDialog* dialog, const char* caption, int width, int height)
    : m_pDialog(dialog), m_units(dialog) {
    dialog->setWindowTitle(QString::fromUtf8(caption));
    dialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint);
    dialog->setFixedSize(m_units.Size(width, height));
}

void DialogTemplate::Place(QWidget* control, int id, int x, int y, int width, int height) {
    // Id 0 leaves the control unnamed, so GetDlgItem cannot find it.
    if (id != 0)
        control->setObjectName(QString::number(id));
    m_units.Place(control, x, y, width, height);
    // Labels and plain group boxes take no focus, so one placed in between leaves the label
    // waiting.
    if (m_pPendingLabel && control->focusPolicy() != Qt::NoFocus) {
        m_pPendingLabel->setBuddy(control);
        m_pPendingLabel = nullptr;
    }
}

QLabel* DialogTemplate::Label(int id, const char* text, int x, int y, int width, int height) {
    auto* label = new QLabel(QString::fromUtf8(text), m_pDialog);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Place(label, id, x, y, width, height);
    if (label->text().contains(QLatin1Char('&')))
        m_pPendingLabel = label;
    return label;
}

QLineEdit* DialogTemplate::Edit(int id, bool digitsOnly, int x, int y, int width, int height) {
    auto* edit = new QLineEdit(m_pDialog);
    if (digitsOnly) {
        // The pattern also accepts an empty field and any number of digits, so the range is left
        // to the dialog's own checks. The edit owns the validator.
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    }
    Place(edit, id, x, y, width, height);
    return edit;
}

QGroupBox* DialogTemplate::GroupBox(const char* text, int x, int y, int width, int height) {
    auto* box = new QGroupBox(QString::fromUtf8(text), m_pDialog);
    Place(box, 0, x, y, width, height);
    return box;
}

QRadioButton* DialogTemplate::Radio(int id, const char* text, int x, int y, int width, int height) {
    auto* radio = new QRadioButton(QString::fromUtf8(text), m_pDialog);
    Place(radio, id, x, y, width, height);
    return radio;
}

QCheckBox* DialogTemplate::CheckBox(int id, const char* text, int x, int y, int width, int height) {
    auto* box = new QCheckBox(QString::fromUtf8(text), m_pDialog);
    Place(box, id, x, y, width, height);
    return box;
}

QPushButton* DialogTemplate::Button(int id, const char* text, bool isDefault, int x, int y,
                                    int width, int height) {
    auto* button = new QPushButton(QString::fromUtf8(text), m_pDialog);
    button->setDefault(isDefault);
    // The slot is virtual, so a dialog that overrides accept has its own checks run here.
    if (id == 1)
        QObject::connect(button, &QPushButton::clicked, m_pDialog, &QDialog::accept);
    if (id == 2)
        QObject::connect(button, &QPushButton::clicked, m_pDialog, &QDialog::reject);
    Place(button, id, x, y, width, height);
    return button;
}

QWidget* GetDlgItem(const QWidget* dialog, int id) {
    return dialog->findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly);
}
