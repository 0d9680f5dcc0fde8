#pragma once

#include "dialog.h"

class QLabel;
class QProgressBar;
class QPushButton;

// The progress of a keyframe video, shown modeless while it is made: the keyframes, then
// the frames, and a Cancel button. Cancel only records the request, which the video honours
// after the keyframe or frame being made, and the video's end closes the dialog.
class CKeyframeProgressDlg : public CDialog {
    Q_OBJECT
  public:
    enum Control : int {
        IDC_TEXT = 1001,
        IDC_PROGRESS = 1002,
    };

    explicit CKeyframeProgressDlg(QWidget* owner);

    // "Image clé i sur n", then "Image i sur n", and the bar at i of n.
    void ShowKeyframes(int i, int n);
    void ShowFrames(int i, int n);

    bool m_bCancelled = false;

  protected:
    // Cancel, Escape and the close box all come here; the dialog stays open.
    void OnCancel() override;

  private:
    void Show(const QString& text, int i, int n);

    QLabel* m_pText;
    QProgressBar* m_pProgress;
    QPushButton* m_pCancel;
};
