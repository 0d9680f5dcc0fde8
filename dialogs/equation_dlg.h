#pragma once

#include "dialog.h"
#include "fractal_params.h"

class QButtonGroup;
class QLineEdit;

// The equation: exponent 1 .. 10, Mandelbrot set or Julia set of a c within [-2, 2] on
// each axis. OK writes them into the record and selects its kernel; nothing else of the
// record changes.
class CEquationDlg : public CDialog {
    Q_OBJECT
  public:
    enum Control : int {
        IDC_DEGREE = 1013,
        IDC_MANDELBROT = 1015,
        IDC_JULIA = 1016,
        IDC_C_LABEL = 1020,
        IDC_TIMES_I_LABEL = 1021,
        IDC_JULIA_RE = 1022,
        IDC_JULIA_IM = 1023,
    };

    explicit CEquationDlg(FractalParams& params, QWidget* parent = nullptr);

  protected:
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;
    bool OnInitDialog() override;

  private:
    // The c fields and their labels are usable for a Julia set only.
    void EnableJuliaFields();

    int m_nSetType;  // 0 Mandelbrot set, 1 Julia set
    double m_juliaRe;
    double m_juliaIm;
    int m_nDegree;
    FractalParams* m_pParams;

    QLineEdit* m_pDegree;
    QButtonGroup* m_pSetType;
    QLineEdit* m_pJuliaRe;
    QLineEdit* m_pJuliaIm;
};
