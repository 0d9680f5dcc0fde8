/*
 * Asks for a point of the current window, proposing the centre and accepting only coordinates
 * between the window's edges.
 */
#include "go_to_dlg.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "data_exchange.h"
#include "dialog_layout.h"

// The centre is the mean of opposite corners: x1 = -2 and x2 = 1 propose -0.5. The record is kept
// by pointer, not copied, so it must outlive the dialog.
CGoToDlg::CGoToDlg(const FractalParams& params, QWidget* parent)
    : CDialog(parent),
      m_re((params.x2 + params.x1) * 0.5),
      m_im((params.y2 + params.y1) * 0.5),
      m_pParams(&params) {
    setWindowTitle(QStringLiteral("Aller à"));
    QLabel* prompt = NewLabel(QStringLiteral("Point à atteindre :"), this);
    SetDlgCtrlID(prompt, IDC_PROMPT);
    QLabel* z = NewLabel(QStringLiteral("z ="), this);
    m_pRe = NewEdit(this, IDC_RE);
    QLabel* timesI = NewLabel(QStringLiteral(" + i ×"), this);
    m_pIm = NewEdit(this, IDC_IM);
    QPushButton* cancel = AddButton(QStringLiteral("Annuler"), IDCANCEL);
    QPushButton* ok = AddButton(QStringLiteral("OK"), IDOK);

    QVBoxLayout* layout = NewDialogLayout(this);
    layout->addWidget(prompt);
    layout->addLayout(NewRow({z, m_pRe, timesI, m_pIm}));
    layout->addLayout(NewButtonRow(ButtonPlacement::Fill, {cancel, ok}));
}

void CGoToDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, m_pRe, m_re);
    // The limits are read from the record at each exchange and rely on x1 <= x2, as those below
    // rely on y1 <= y2; with swapped corners no value would fit.
    DDV_MinMaxDouble(dx, m_re, m_pParams->x1, m_pParams->x2);
    DDX_Text(dx, m_pIm, m_im);
    DDV_MinMaxDouble(dx, m_im, m_pParams->y1, m_pParams->y2);
}
