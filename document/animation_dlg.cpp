#include "animation_dlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include "catalogue.h"
#include "dialog_template.h"
#include "message_box.h"
#include "resource_ids.h"

namespace {

bool Refuse(QLineEdit* edit, const QString& message) {
    AfxMessageBox(message, QMessageBox::Warning);
    edit->setFocus();
    edit->selectAll();
    return false;
}

// An integer field with its inclusive range, exchanged and checked as the framework's data
// exchange does it: a text that is no integer, or one out of range, is refused with the
// framework's message, and the focus goes back to the field with its text selected.
bool ExchangeInt(bool saveAndValidate, QLineEdit* edit, int32_t& value, int32_t low, int32_t high) {
    if (!saveAndValidate) {
        edit->setText(QString::number(value));
        return true;
    }
    bool ok = false;
    const int32_t typed = edit->text().trimmed().toInt(&ok);
    if (!ok)
        return Refuse(edit, LoadString(AFX_IDP_PARSE_INT));
    value = typed;
    if (value < low || value > high)
        return Refuse(edit, LoadString(AFX_IDP_PARSE_INT_RANGE).arg(low).arg(high));
    return true;
}

// The index of the checked button of a group, -1 when none is.
void ExchangeRadio(bool saveAndValidate, QButtonGroup* group, int32_t& value) {
    if (saveAndValidate) {
        value = group->checkedId();
    } else if (QAbstractButton* button = group->button(value)) {
        button->setChecked(true);
    }
}

QButtonGroup* RadioGroup(QDialog* dialog, QRadioButton* first, QRadioButton* second) {
    auto* group = new QButtonGroup(dialog);
    group->addButton(first, 0);
    group->addButton(second, 1);
    return group;
}

}  // namespace

CAnimationDlg::CAnimationDlg(QWidget* parent) : QDialog(parent) {
    DialogTemplate t(this, "Créer une animation", 160, 196);
    t.Label(0, "&Durée totale :", 7, 9, 44, 8);
    m_pDuration = t.Edit(1018, true, 84, 7, 67, 12);
    t.Label(0, "&Frames par seconde :", 7, 24, 69, 8);
    m_pFramesPerSecond = t.Edit(1019, true, 84, 22, 67, 12);
    t.GroupBox("Départ", 7, 44, 145, 43);
    QRadioButton* general =
        t.Radio(1021, "Vue &générale initiale (-2-2i) à (2+2i)", 14, 58, 124, 10);
    QRadioButton* currentStart = t.Radio(1022, "Vue &courante", 14, 72, 61, 10);
    t.GroupBox("Arrivée", 7, 93, 145, 47);
    QRadioButton* currentEnd = t.Radio(1023, "Vue c&ourante", 14, 106, 61, 10);
    QRadioButton* selection = t.Radio(1024, "&Sélection courante", 14, 121, 75, 10);
    t.Button(2, "Annuler", false, 7, 175, 69, 14);
    t.Button(1, "OK", true, 83, 175, 69, 14);
    m_pReverse = t.CheckBox(1025, "&Ordre inverse (dézoomer au lieu de zoomer)", 7, 147, 152, 10);

    m_pStartGroup = RadioGroup(this, general, currentStart);
    m_pEndGroup = RadioGroup(this, currentEnd, selection);
    connect(m_pStartGroup, &QButtonGroup::idClicked, this, &CAnimationDlg::OnStartGroup);
    connect(m_pEndGroup, &QButtonGroup::idClicked, this, &CAnimationDlg::OnEndGroup);

    UpdateData(false);
    m_pDuration->setFocus();
    m_pDuration->selectAll();
}

bool CAnimationDlg::UpdateData(bool saveAndValidate) {
    return DoDataExchange(saveAndValidate);
}

bool CAnimationDlg::DoDataExchange(bool saveAndValidate) {
    if (!saveAndValidate && m_nStart == 1 && m_nEnd == 0)
        m_nStart = 0;
    if (!ExchangeInt(saveAndValidate, m_pDuration, m_nDuration, kMinAnimationDuration,
                     kMaxAnimationDuration) ||
        !ExchangeInt(saveAndValidate, m_pFramesPerSecond, m_nFramesPerSecond, kMinFramesPerSecond,
                     kMaxFramesPerSecond)) {
        return false;
    }
    ExchangeRadio(saveAndValidate, m_pStartGroup, m_nStart);
    ExchangeRadio(saveAndValidate, m_pEndGroup, m_nEnd);
    if (saveAndValidate) {
        m_bReverse = m_pReverse->isChecked();
    } else {
        m_pReverse->setChecked(m_bReverse != 0);
        OnStartGroup();
        OnEndGroup();
    }
    return true;
}

void CAnimationDlg::accept() {
    if (UpdateData(true))
        QDialog::accept();
}

void CAnimationDlg::OnStartGroup() {
    // Starting from the current view leaves the selection as the only end.
    const bool general = m_pStartGroup->button(0)->isChecked();
    m_pEndGroup->button(0)->setEnabled(general);
    if (!general)
        m_pEndGroup->button(1)->setChecked(true);
}

void CAnimationDlg::OnEndGroup() {
    // Ending on the current view leaves the general view as the only start.
    const bool selection = m_pEndGroup->button(1)->isChecked();
    m_pStartGroup->button(1)->setEnabled(selection);
    if (!selection)
        m_pStartGroup->button(0)->setChecked(true);
}
