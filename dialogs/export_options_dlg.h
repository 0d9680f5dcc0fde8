#pragma once

#include "dialog.h"

class QLineEdit;

// The options of an image export to PNG, TIFF or JPEG: how many points a side of each
// pixel averages (anti-aliasing). After OK the caller reads m_nSamples.
class CExportOptionsDlg : public CDialog {
    Q_OBJECT
  public:
    enum Control : int {
        IDC_SAMPLES_LABEL = 1101,
        IDC_SAMPLES = 1102,
        IDC_SAMPLES_HINT = 1103,
    };

    explicit CExportOptionsDlg(QWidget* parent = nullptr);

    int m_nSamples = 1;

  protected:
    void DoDataExchange(CDataExchange& dx) override;

  private:
    QLineEdit* m_pSamples;
};
