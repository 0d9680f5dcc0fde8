#pragma once

#include "dialog.h"
#include "fractal_params.h"

// The recurrence of the record with its set, as the properties show it; a Julia set's
// constant as constant says when it is given (a deep view's, whole), else the record's.
QString RecurrenceText(const FractalParams& p, const QString& constant = QString());

// A summary of the record: image size, window, and the recurrence with its set. Read only.
class CPropertiesDlg : public CDialog {
    Q_OBJECT
  public:
    enum Control : int {
        IDC_SIZE = 1006,
        IDC_WINDOW = 1007,
        IDC_RECURRENCE = 1009,
    };

    explicit CPropertiesDlg(const FractalParams& params, QWidget* parent = nullptr);

  protected:
    bool OnInitDialog() override;

  private:
    const FractalParams* m_pParams;
};
