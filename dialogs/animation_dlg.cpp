#include "animation_dlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include "data_exchange.h"

namespace {

QButtonGroup* RadioGroup(QDialog* dialog, QRadioButton* first, QRadioButton* second) {
    auto* group = new QButtonGroup(dialog);
    group->addButton(first, 0);
    group->addButton(second, 1);
    return group;
}

}  // namespace

CAnimationDlg::CAnimationDlg(QWidget* parent) : CDialog(parent) {
    SetTemplate(QStringLiteral("Créer une animation"), 160, 196);
    AddLabel(QStringLiteral("&Durée totale :"), 0, 7, 9, 44, 8);
    m_pDuration = AddDigitsEdit(1018, 84, 7, 67, 12);
    AddLabel(QStringLiteral("&Frames par seconde :"), 0, 7, 24, 69, 8);
    m_pFramesPerSecond = AddDigitsEdit(1019, 84, 22, 67, 12);
    AddGroupBox(QStringLiteral("Départ"), 7, 44, 145, 43);
    QRadioButton* general = AddRadioButton(
        QStringLiteral("Vue &générale initiale (-2-2i) à (2+2i)"), 1021, 14, 58, 124, 10);
    QRadioButton* currentStart =
        AddRadioButton(QStringLiteral("Vue &courante"), 1022, 14, 72, 61, 10);
    AddGroupBox(QStringLiteral("Arrivée"), 7, 93, 145, 47);
    QRadioButton* currentEnd =
        AddRadioButton(QStringLiteral("Vue c&ourante"), 1023, 14, 106, 61, 10);
    QRadioButton* selection =
        AddRadioButton(QStringLiteral("&Sélection courante"), 1024, 14, 121, 75, 10);
    AddButton(QStringLiteral("Annuler"), IDCANCEL, 7, 175, 69, 14);
    AddButton(QStringLiteral("OK"), IDOK, 83, 175, 69, 14);
    m_pReverse = AddCheckBox(QStringLiteral("&Ordre inverse (dézoomer au lieu de zoomer)"), 1025, 7,
                             147, 152, 10);

    m_pStartGroup = RadioGroup(this, general, currentStart);
    m_pEndGroup = RadioGroup(this, currentEnd, selection);
    connect(m_pStartGroup, &QButtonGroup::idClicked, this, &CAnimationDlg::OnStartGroup);
    connect(m_pEndGroup, &QButtonGroup::idClicked, this, &CAnimationDlg::OnEndGroup);

    // The controls show the start values already before the dialog is shown.
    UpdateData(false);
}

void CAnimationDlg::DoDataExchange(CDataExchange& dx) {
    if (!dx.m_bSaveAndValidate && m_nStart == 1 && m_nEnd == 0)
        m_nStart = 0;
    DDX_Text(dx, m_pDuration, m_nDuration);
    DDV_MinMaxInt(dx, m_nDuration, kMinAnimationDuration, kMaxAnimationDuration);
    DDX_Text(dx, m_pFramesPerSecond, m_nFramesPerSecond);
    DDV_MinMaxInt(dx, m_nFramesPerSecond, kMinFramesPerSecond, kMaxFramesPerSecond);
    DDX_Radio(dx, m_pStartGroup, m_nStart);
    DDX_Radio(dx, m_pEndGroup, m_nEnd);
    bool reverse = m_bReverse != 0;
    DDX_Check(dx, m_pReverse, reverse);
    m_bReverse = reverse;
    if (!dx.m_bSaveAndValidate) {
        OnStartGroup();
        OnEndGroup();
    }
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
