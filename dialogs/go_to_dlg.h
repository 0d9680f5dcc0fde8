#pragma once

#include "dialog.h"
#include "fractal_params.h"

class QLineEdit;

// A point of the record's window, proposed at its centre; after OK the caller reads it from
// m_re and m_im. The record is not changed.
class CGoToDlg : public CDialog {
    Q_OBJECT
  public:
    enum Control : int {
        IDC_PROMPT = 1005,
        IDC_RE = 1022,
        IDC_IM = 1023,
    };

    explicit CGoToDlg(const FractalParams& params, QWidget* parent = nullptr);

    double m_re;
    double m_im;

  protected:
    void DoDataExchange(CDataExchange& dx) override;

  private:
    const FractalParams* m_pParams;

    QLineEdit* m_pRe;
    QLineEdit* m_pIm;
};
