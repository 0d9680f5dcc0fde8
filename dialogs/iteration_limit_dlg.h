#pragma once

#include <cstdint>

#include "dialog.h"

class QLineEdit;

// The iteration limit of a deep view: the steps after which a point counts as never
// escaping, 1 .. kMaxDeepIterations. After OK the caller reads m_nLimit.
class CIterationLimitDlg : public CDialog {
    Q_OBJECT
  public:
    enum Control : int {
        IDC_LIMIT_LABEL = 1111,
        IDC_LIMIT = 1112,
        IDC_LIMIT_HINT = 1113,
    };

    explicit CIterationLimitDlg(uint32_t limit, QWidget* parent = nullptr);

    int m_nLimit;

  protected:
    void DoDataExchange(CDataExchange& dx) override;

  private:
    QLineEdit* m_pLimit;
};
