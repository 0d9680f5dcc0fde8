#pragma once

#include "dialog.h"

class QLabel;
class QProgressBar;
class QPushButton;

// The progress of an animation export (dialog 137), shown modeless while the export goes
// on: the frame being made and a Cancel button. Cancel only records the request, which the
// export honours between frames, and the export closes the dialog.
class CAnimProgressDlg : public CDialog {
    Q_OBJECT
  public:
    enum Control : int {
        IDC_TEXT = 1005,
        IDC_PROGRESS = 1022,
    };

    explicit CAnimProgressDlg(QWidget* owner);

    // "Image i sur n", and the bar at i.
    void ShowFrame(int i, int n);

    QProgressBar* m_progress;
    bool m_bCancelled = false;

  protected:
    // Cancel, Escape and the close box all come here; the dialog stays open.
    void OnCancel() override;

  private:
    QLabel* m_pText;
    QPushButton* m_pCancel;
};
