#include "go_to_dlg.h"

#include <QLineEdit>

#include "data_exchange.h"

CGoToDlg::CGoToDlg(const FractalParams& params, QWidget* parent)
    : CDialog(parent),
      m_re((params.x2 + params.x1) * 0.5),
      m_im((params.y2 + params.y1) * 0.5),
      m_pParams(&params) {
    SetTemplate(QStringLiteral("Aller à"), 160, 65);
    AddLabel(QStringLiteral("Point à atteindre :"), 1005, 7, 7, 88, 8);
    AddLabel(QStringLiteral("z ="), 0, 7, 23, 14, 7);
    m_pRe = AddEdit(1022, 21, 21, 56, 12);
    AddLabel(QStringLiteral(" + i ×"), 0, 77, 23, 16, 8);
    m_pIm = AddEdit(1023, 96, 21, 56, 12);
    AddButton(QStringLiteral("Annuler"), IDCANCEL, 7, 45, 69, 14);
    AddButton(QStringLiteral("OK"), IDOK, 83, 45, 69, 14);
}

void CGoToDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, m_pRe, m_re);
    DDV_MinMaxDouble(dx, m_re, m_pParams->x1, m_pParams->x2);
    DDX_Text(dx, m_pIm, m_im);
    DDV_MinMaxDouble(dx, m_im, m_pParams->y1, m_pParams->y2);
}
