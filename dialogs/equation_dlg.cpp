/*
 * Edits the exponent and the choice between Mandelbrot and Julia set on copies of the record's
 * values. DoDataExchange carries the copies to the controls and back, and OnOK writes them into
 * the record once the whole exchange has passed, so a cancelled or refused dialog leaves it as it
 * was. The radio choice also decides whether the c fields are enabled.
 */
#include "equation_dlg.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "data_exchange.h"
#include "dialog_layout.h"
#include "kernels.h"
#include "translation.h"

// The record is kept by pointer for OnOK, so it must outlive the dialog.
CEquationDlg::CEquationDlg(FractalParams& params, QWidget* parent)
    : CDialog(parent),
      m_nSetType(params.isJulia ? 1 : 0),
      m_juliaRe(params.juliaRe),
      m_juliaIm(params.juliaIm),
      m_nDegree(int(params.exponent)),
      m_pParams(&params) {
    setWindowTitle(Zelvan::tr("Equation"));
    QLabel* degreeLabel = NewLabel(Zelvan::tr("&Degré :"), this);
    m_pDegree = NewDigitsEdit(this, IDC_DEGREE);
    degreeLabel->setBuddy(m_pDegree);
    QRadioButton* mandelbrot =
        NewRadioButton(Zelvan::tr("Ensemble de &Mandelbrot"), this, IDC_MANDELBROT);
    QRadioButton* julia =
        NewRadioButton(Zelvan::tr("&Julia de déterminant c tel que :"), this, IDC_JULIA);
    m_pSetType = new QButtonGroup(this);
    // These ids are the values of m_nSetType; OnOK and EnableJuliaFields both test for 1.
    m_pSetType->addButton(mandelbrot, 0);
    m_pSetType->addButton(julia, 1);
    QLabel* cLabel = NewLabel(QStringLiteral("c ="), this);
    SetDlgCtrlID(cLabel, IDC_C_LABEL);
    m_pJuliaRe = NewEdit(this, IDC_JULIA_RE);
    QLabel* timesI = NewLabel(QStringLiteral(" + i ×"), this);
    SetDlgCtrlID(timesI, IDC_TIMES_I_LABEL);
    m_pJuliaIm = NewEdit(this, IDC_JULIA_IM);
    QPushButton* cancel = AddButton(Zelvan::tr("Annuler"), IDCANCEL);
    QPushButton* ok = AddButton(QStringLiteral("OK"), IDOK);

    QVBoxLayout* layout = NewDialogLayout(this);
    layout->addLayout(NewRow({degreeLabel, m_pDegree}));
    layout->addWidget(mandelbrot);
    layout->addWidget(julia);
    // c belongs to the Julia set: its line starts under the button's text.
    QHBoxLayout* c = NewRow({cLabel, m_pJuliaRe, timesI, m_pJuliaIm});
    c->insertSpacing(0, IndentUnderButton(julia));
    layout->addLayout(c);
    layout->addLayout(NewButtonRow(ButtonPlacement::Right, {cancel, ok}));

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
    // With 1 as the lowest degree, the cast to uint32_t in OnOK never meets a negative number.
    DDV_MinMaxInt(dx, m_nDegree, 1, 10);
}

// The base class goes first: the constructor checks no radio button, and EnableJuliaFields depends
// on which one is checked.
bool CEquationDlg::OnInitDialog() {
    const bool focusFirst = CDialog::OnInitDialog();
    EnableJuliaFields();
    return focusFirst;
}

void CEquationDlg::OnOK() {
    if (!UpdateData(true))
        return;
    m_pParams->exponent = uint32_t(m_nDegree);
    m_pParams->isJulia = m_nSetType == 1;
    m_pParams->juliaRe = m_juliaRe;
    m_pParams->juliaIm = m_juliaIm;
    EndDialog(Accepted);
}

// With no button checked, checkedId() is -1 and the fields are greyed as for a Mandelbrot set. The
// two labels are found by id like the edits, which is why the constructor gives them one.
void CEquationDlg::EnableJuliaFields() {
    const bool julia = m_pSetType->checkedId() == 1;
    for (int id : {IDC_C_LABEL, IDC_TIMES_I_LABEL, IDC_JULIA_RE, IDC_JULIA_IM})
        GetDlgItem(id)->setEnabled(julia);
}
