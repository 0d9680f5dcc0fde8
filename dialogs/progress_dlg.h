#pragma once

#include "dialog.h"

class QLabel;
class QProgressBar;
class QPushButton;

// The progress of a long piece of work, shown modeless while it goes on: a text, the bar
// under it and a Cancel button. Cancel only records the request, which the work honours
// between its steps, and the work closes the dialog.
class CProgressDlg : public CDialog {
    Q_OBJECT
  public:
    enum Control : int {
        IDC_TEXT = 1005,
        IDC_PROGRESS = 1022,
    };

    // "Image i sur n", and the bar at i.
    void ShowFrame(int i, int n);

    QProgressBar* m_progress;
    bool m_bCancelled = false;

  protected:
    // The text keeps the room of longest, so that the dialog keeps its size while the steps
    // go by.
    CProgressDlg(QWidget* owner, const QString& title, const QString& first,
                 const QString& longest);

    static QString FrameText(int i, int n);
    void Show(const QString& text, int i);

    // Cancel, Escape and the close box all come here; the dialog stays open.
    void OnCancel() override;

  private:
    QLabel* m_pText;
    QPushButton* m_pCancel;
};
