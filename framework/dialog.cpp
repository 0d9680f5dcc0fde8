/*
 * Moves values between a dialog's controls and the members of a subclass, and closes the dialog
 * with a result. Showing it runs OnInitDialog, which fills the controls; accept leads to OnOK,
 * which saves them and closes only on success, while reject leads to OnCancel. Controls carry
 * their id as a dynamic property, which GetDlgItem searches for.
 */
#include "dialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "data_exchange.h"
#include "mdi_frame.h"

namespace {

constexpr char kCtrlIdProperty[] = "dlgCtrlId";

}  // namespace

CDialog::CDialog(QWidget* parent) : QDialog(parent ? parent : AfxGetMainWnd()) {
    // A modal frame with a caption and a system menu, without a help button; above the
    // windows that stay on top, whose floating tool windows would hide its buttons.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
}

// DoDataExchange signals a refused field by throwing, which skips the rest of the exchange;
// whatever was stored before the throw stays stored.
bool CDialog::UpdateData(bool saveAndValidate) {
    CDataExchange dx(saveAndValidate);
    try {
        DoDataExchange(dx);
    } catch (const DataExchangeFailure&) {
        return false;
    }
    return true;
}

QWidget* CDialog::GetDlgItem(int id) const {
    for (QWidget* control : findChildren<QWidget*>()) {
        if (GetDlgCtrlID(control) == id)
            return control;
    }
    return nullptr;
}

int CDialog::GetDlgCtrlID(const QWidget* control) {
    // A control without the property yields an invalid variant, which toInt turns into 0.
    return control ? control->property(kCtrlIdProperty).toInt() : 0;
}

void CDialog::SetDlgCtrlID(QWidget* control, int id) {
    control->setProperty(kCtrlIdProperty, id);
}

void CDialog::accept() {
    OnOK();
}

void CDialog::reject() {
    OnCancel();
}

void CDialog::DoDataExchange(CDataExchange&) {}

bool CDialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CDialog::OnOK() {
    if (UpdateData(true))
        EndDialog(Accepted);
}

void CDialog::OnCancel() {
    EndDialog(Rejected);
}

void CDialog::EndDialog(int result) {
    // Calls done, since accept or reject would lead straight back into OnOK or OnCancel.
    done(result);
}

QPushButton* CDialog::AddButton(const QString& text, int id) {
    auto* button = new QPushButton(text, this);
    SetDlgCtrlID(button, id);
    if (id == IDOK) {
        button->setDefault(true);
        connect(button, &QPushButton::clicked, this, &CDialog::accept);
    } else if (id == IDCANCEL) {
        connect(button, &QPushButton::clicked, this, &CDialog::reject);
    }
    return button;
}

void CDialog::FocusFirstField() {
    // The first field of the tab order, its text selected so that typing replaces it.
    for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isEnabled() &&
            w->isVisibleTo(this)) {
            w->setFocus(Qt::TabFocusReason);
            if (auto* edit = qobject_cast<QLineEdit*>(w))
                edit->selectAll();
            return;
        }
    }
}

void CDialog::showEvent(QShowEvent* event) {
    // A spontaneous show comes from the window system, as when a minimised window is restored;
    // filling the controls again then would overwrite what the user has typed.
    if (!event->spontaneous() && OnInitDialog())
        FocusFirstField();
    QDialog::showEvent(event);
}
