#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// The progress of an animation export (dialog 137): the frame being made and a Cancel
// button. Shown while the export goes on; Cancel only records the request, which the
// export honours between frames, and the export closes the dialog.
class CAnimProgressDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CAnimProgressDlg(QWidget* owner);

    // "Image i sur n", and the bar at i.
    void ShowFrame(int i, int n);

    QProgressBar* m_progress;
    bool m_bCancelled = false;

  public slots:
    // Cancel, Escape and the close box all come here; the dialog stays open.
    void reject() override;

  private:
    void OnCancel();

    QLabel* m_pText;
    QPushButton* m_pCancel;
};
