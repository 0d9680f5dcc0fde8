/*
 * Builds the form for an animation's settings and keeps the current view from being both start and
 * end. The constructor creates the controls, connects the two group handlers and calls
 * UpdateData(false), which fills the controls from the members through DoDataExchange. The same
 * function reads them back and checks the ranges when m_bSaveAndValidate is set. Each group
 * handler greys out the button in the other group that would clash, and moves the choice away from
 * it.
 */
#include "animation_dlg.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "data_exchange.h"
#include "dialog_layout.h"
#include "translation.h"

namespace {

// A box of two radio buttons, one above the other, numbered 0 and 1 in group.
QGroupBox* NewRadioBox(QDialog* dialog, QButtonGroup* group, const QString& title,
                       const QString& first, int firstId, const QString& second, int secondId) {
    auto* box = new QGroupBox(title, dialog);
    QRadioButton* top = NewRadioButton(first, box, firstId);
    QRadioButton* bottom = NewRadioButton(second, box, secondId);
    // These group ids are separate from the control ids: OnStartGroup and OnEndGroup look the
    // buttons up by 0 and 1, which also match the values of m_nStart and m_nEnd.
    group->addButton(top, 0);
    group->addButton(bottom, 1);
    auto* column = new QVBoxLayout(box);
    column->addWidget(top);
    column->addWidget(bottom);
    return box;
}

}  // namespace

// Controls are created in the order in which Tab reaches them, so moving a creation line changes
// the keyboard order even if the layout stays the same.
CAnimationDlg::CAnimationDlg(QWidget* parent) : CDialog(parent) {
    setWindowTitle(Zelvan::tr("Créer une animation"));
    QLabel* durationLabel = NewLabel(Zelvan::tr("&Durée totale :"), this);
    m_pDuration = NewDigitsEdit(this, IDC_DURATION);
    durationLabel->setBuddy(m_pDuration);
    QLabel* framesLabel = NewLabel(Zelvan::tr("&Frames par seconde :"), this);
    m_pFramesPerSecond = NewDigitsEdit(this, IDC_FRAMES_PER_SECOND);
    framesLabel->setBuddy(m_pFramesPerSecond);
    m_pStartGroup = new QButtonGroup(this);
    QGroupBox* start =
        NewRadioBox(this, m_pStartGroup, Zelvan::tr("Départ"),
                    Zelvan::tr("Vue &générale initiale (-2-2i) à (2+2i)"), IDC_START_GENERAL,
                    Zelvan::tr("Vue &courante"), IDC_START_CURRENT);
    m_pEndGroup = new QButtonGroup(this);
    QGroupBox* end =
        NewRadioBox(this, m_pEndGroup, Zelvan::tr("Arrivée"), Zelvan::tr("Vue c&ourante"),
                    IDC_END_CURRENT, Zelvan::tr("&Sélection courante"), IDC_END_SELECTION);
    QPushButton* cancel = AddButton(Zelvan::tr("Annuler"), IDCANCEL);
    QPushButton* ok = AddButton(QStringLiteral("OK"), IDOK);
    // Shown above the buttons, but reached after them with Tab.
    m_pReverse = new QCheckBox(Zelvan::tr("&Ordre inverse (dézoomer au lieu de zoomer)"), this);
    SetDlgCtrlID(m_pReverse, IDC_REVERSE);

    auto* rates = new QFormLayout;
    rates->addRow(durationLabel, m_pDuration);
    rates->addRow(framesLabel, m_pFramesPerSecond);
    QVBoxLayout* layout = NewDialogLayout(this);
    layout->addLayout(rates);
    layout->addWidget(start);
    layout->addWidget(end);
    layout->addWidget(m_pReverse);
    layout->addLayout(NewButtonRow(ButtonPlacement::Fill, {cancel, ok}));

    // idClicked comes from user clicks only, not from setChecked, so the two handlers can change
    // each other's group without calling each other in turn.
    connect(m_pStartGroup, &QButtonGroup::idClicked, this, &CAnimationDlg::OnStartGroup);
    connect(m_pEndGroup, &QButtonGroup::idClicked, this, &CAnimationDlg::OnEndGroup);

    // The controls show the start values already before the dialog is shown.
    UpdateData(false);
}

void CAnimationDlg::DoDataExchange(CDataExchange& dx) {
    // Start 1 with end 0 would be the current view twice; it is loaded as 0 and 0. Without this,
    // OnStartGroup, which runs first below, would turn the pair into 1 and 1 instead.
    if (!dx.m_bSaveAndValidate && m_nStart == 1 && m_nEnd == 0)
        m_nStart = 0;
    DDX_Text(dx, m_pDuration, m_nDuration);
    DDV_MinMaxInt(dx, m_nDuration, kMinAnimationDuration, kMaxAnimationDuration);
    DDX_Text(dx, m_pFramesPerSecond, m_nFramesPerSecond);
    DDV_MinMaxInt(dx, m_nFramesPerSecond, kMinFramesPerSecond, kMaxFramesPerSecond);
    DDX_Radio(dx, m_pStartGroup, m_nStart);
    DDX_Radio(dx, m_pEndGroup, m_nEnd);
    // The check box is exchanged through a bool while the member is an int32_t; after either
    // direction the member holds 0 or 1.
    bool reverse = m_bReverse != 0;
    DDX_Check(dx, m_pReverse, reverse);
    m_bReverse = reverse;
    // Filling the controls from code sends no idClicked, so the enabled states are brought up to
    // date by hand.
    if (!dx.m_bSaveAndValidate) {
        OnStartGroup();
        OnEndGroup();
    }
}

void CAnimationDlg::OnStartGroup() {
    // Starting from the current view leaves the selection as the only end.
    const bool general = m_pStartGroup->button(0)->isChecked();
    // Disabling a button does not uncheck it, hence the explicit move to the other one, which
    // unchecks it through the exclusive group.
    m_pEndGroup->button(0)->setEnabled(general);
    if (!general)
        m_pEndGroup->button(1)->setChecked(true);
}

void CAnimationDlg::OnEndGroup() {
    // Ending on the current view leaves the general view as the only start.
    const bool selection = m_pEndGroup->button(1)->isChecked();
    // With the default values 0 and 0, the current view is greyed out as a start until the user
    // picks the selection as the end.
    m_pStartGroup->button(1)->setEnabled(selection);
    if (!selection)
        m_pStartGroup->button(0)->setChecked(true);
}
