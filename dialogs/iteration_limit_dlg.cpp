/*
 * Edits one integer, the iteration limit, kept as an int in m_nLimit although the caller gives an
 * unsigned one. The constructor converts the limit and lays out the field with its hint, and
 * DoDataExchange moves the number and checks its range.
 */
#include "iteration_limit_dlg.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "data_exchange.h"
#include "deep_view.h"
#include "dialog_layout.h"
#include "translation.h"

CIterationLimitDlg::CIterationLimitDlg(uint32_t limit, QWidget* parent)
    : CDialog(parent), m_nLimit(int(std::min<uint32_t>(limit, INT32_MAX))) {
    setWindowTitle(Zelvan::tr("Limite d'itérations"));
    QLabel* label = NewLabel(Zelvan::tr("&Nombre maximal d'itérations :"), this);
    SetDlgCtrlID(label, IDC_LIMIT_LABEL);
    m_pLimit = NewDigitsEdit(this, IDC_LIMIT);
    label->setBuddy(m_pLimit);
    // The upper bound comes from the constant, but 64, 512 and 4096 are part of the text and have
    // to be edited by hand if the qualities change.
    QLabel* hint =
        NewWrappedLabel(Zelvan::tr("De 1 à %1 : les points qui ne s'échappent pas avant ce nombre "
                                   "d'itérations prennent la couleur infinie. Les qualités basse, "
                                   "moyenne et haute en font 64, 512 et 4096.")
                            .arg(kMaxDeepIterations),
                        this);
    SetDlgCtrlID(hint, IDC_LIMIT_HINT);
    QPushButton* cancel = AddButton(Zelvan::tr("Annuler"), IDCANCEL);
    QPushButton* ok = AddButton(QStringLiteral("OK"), IDOK);

    QVBoxLayout* layout = NewDialogLayout(this);
    layout->addLayout(NewRow({label, m_pLimit}));
    layout->addWidget(hint);
    layout->addLayout(NewButtonRow(ButtonPlacement::Right, {cancel, ok}));
}

void CIterationLimitDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, m_pLimit, m_nLimit);
    DDV_MinMaxInt(dx, m_nLimit, 1, int(kMaxDeepIterations));
}
