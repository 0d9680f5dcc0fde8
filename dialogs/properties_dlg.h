#pragma once

#include "dialog.h"
#include "fractal_params.h"

// A summary of the record: image size, window, and the recurrence with its set. Read only.
class CPropertiesDlg : public CDialog {
    Q_OBJECT
  public:
    explicit CPropertiesDlg(const FractalParams& params, QWidget* parent = nullptr);

  protected:
    bool OnInitDialog() override;

  private:
    const FractalParams* m_pParams;
};
