/*
 * Builds a small form with one digits field and moves its number to and from m_nSamples through
 * DoDataExchange. The constructor only creates and arranges the controls; the value passes in the
 * exchange, which also holds it to 1 .. kMaxSupersample.
 */
#include "export_options_dlg.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "data_exchange.h"
#include "dialog_layout.h"
#include "poster_limits.h"
#include "translation.h"

CExportOptionsDlg::CExportOptionsDlg(QWidget* parent) : CDialog(parent) {
    setWindowTitle(Zelvan::tr("Options d'exportation"));
    QLabel* label = NewLabel(Zelvan::tr("&Suréchantillonnage :"), this);
    SetDlgCtrlID(label, IDC_SAMPLES_LABEL);
    m_pSamples = NewDigitsEdit(this, IDC_SAMPLES);
    label->setBuddy(m_pSamples);
    // The hint quotes the constant that DoDataExchange checks against, so the range shown and the
    // range enforced change together.
    QLabel* hint =
        NewWrappedLabel(Zelvan::tr("Chaque pixel est la moyenne de N × N points (de 1 à %1 ; 1 : "
                                   "l'image telle qu'elle est affichée).")
                            .arg(kMaxSupersample),
                        this);
    SetDlgCtrlID(hint, IDC_SAMPLES_HINT);
    QPushButton* cancel = AddButton(Zelvan::tr("Annuler"), IDCANCEL);
    QPushButton* ok = AddButton(QStringLiteral("OK"), IDOK);

    QVBoxLayout* layout = NewDialogLayout(this);
    layout->addLayout(NewRow({label, m_pSamples}));
    layout->addWidget(hint);
    layout->addLayout(NewButtonRow(ButtonPlacement::Right, {cancel, ok}));
}

void CExportOptionsDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, m_pSamples, m_nSamples);
    // Checks the member, not the field, so it has to follow the transfer that fills m_nSamples.
    DDV_MinMaxInt(dx, m_nSamples, 1, kMaxSupersample);
}
