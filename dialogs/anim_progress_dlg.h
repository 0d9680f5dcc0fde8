#pragma once

#include "progress_dlg.h"

// The progress of an animation export (dialog 137): the frame being made, in the middle of
// the screen. The export sets the bar's range and closes the dialog.
class CAnimProgressDlg : public CProgressDlg {
    Q_OBJECT
  public:
    explicit CAnimProgressDlg(QWidget* owner);
};
