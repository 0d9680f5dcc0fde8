#pragma once

#include "progress_dlg.h"

// The progress of a keyframe video: the keyframes, then the frames. The video's end closes
// the dialog.
class CKeyframeProgressDlg : public CProgressDlg {
    Q_OBJECT
  public:
    explicit CKeyframeProgressDlg(QWidget* owner);

    // "Image clé i sur n", then "Image i sur n", and the bar at i of n.
    void ShowKeyframes(int i, int n);
    void ShowFrames(int i, int n);
};
