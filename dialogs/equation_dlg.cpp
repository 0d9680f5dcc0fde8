#include "equation_dlg.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include "data_exchange.h"
#include "kernels.h"

CEquationDlg::CEquationDlg(FractalParams& params, QWidget* parent)
    : CDialog(parent),
      m_nSetType(params.isJulia ? 1 : 0),
      m_juliaRe(params.juliaRe),
      m_juliaIm(params.juliaIm),
      m_nDegree(int(Exponent(params))),
      m_pParams(&params) {
    SetTemplate(QStringLiteral("Equation"), 175, 106);
    QLabel* degreeLabel = AddLabel(QStringLiteral("&Degré :"), 0, 7, 9, 24, 8);
    m_pDegree = AddEdit(1013, 38, 8, 49, 12);
    m_pDegree->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    degreeLabel->setBuddy(m_pDegree);
    m_pSetType = new QButtonGroup(this);
    m_pSetType->addButton(
        AddRadioButton(QStringLiteral("Ensemble de &Mandelbrot"), 1015, 7, 28, 94, 10), 0);
    m_pSetType->addButton(
        AddRadioButton(QStringLiteral("&Julia de déterminant c tel que :"), 1016, 7, 44, 112, 10),
        1);
    AddLabel(QStringLiteral("c ="), 1020, 21, 61, 11, 8);
    m_pJuliaRe = AddEdit(1022, 35, 59, 56, 12);
    AddLabel(QStringLiteral(" + i ×"), 1021, 91, 61, 16, 8);
    m_pJuliaIm = AddEdit(1023, 111, 59, 56, 12);
    AddButton(QStringLiteral("Annuler"), IDCANCEL, 21, 84, 70, 14);
    AddButton(QStringLiteral("OK"), IDOK, 98, 84, 70, 14);
    connect(m_pSetType, &QButtonGroup::idToggled, this, [this] { EnableJuliaFields(); });
}

void CEquationDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Radio(dx, m_pSetType, m_nSetType);
    // The c fields count even while greyed: a c out of range keeps OK refused.
    DDX_Text(dx, m_pJuliaRe, m_juliaRe);
    DDV_MinMaxDouble(dx, m_juliaRe, -2.0, 2.0);
    DDX_Text(dx, m_pJuliaIm, m_juliaIm);
    DDV_MinMaxDouble(dx, m_juliaIm, -2.0, 2.0);
    DDX_Text(dx, m_pDegree, m_nDegree);
    DDV_MinMaxInt(dx, m_nDegree, 1, 10);
}

bool CEquationDlg::OnInitDialog() {
    const bool focusFirst = CDialog::OnInitDialog();
    EnableJuliaFields();
    return focusFirst;
}

void CEquationDlg::OnOK() {
    if (!UpdateData(true))
        return;
    m_pParams->equationId = kEquationIdBase + uint32_t(m_nDegree);
    m_pParams->isJulia = m_nSetType == 1;
    m_pParams->juliaRe = m_juliaRe;
    m_pParams->juliaIm = m_juliaIm;
    SelectKernel(*m_pParams);
    EndDialog(Accepted);
}

void CEquationDlg::EnableJuliaFields() {
    const bool julia = m_pSetType->checkedId() == 1;
    for (int id : {1020, 1021, 1022, 1023})
        GetDlgItem(id)->setEnabled(julia);
}
