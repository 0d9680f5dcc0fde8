#pragma once

#include "mdi_frame.h"

// The program's main window: the frame with its fixed toolbar and four-pane status bar.
class CMainFrame : public CMDIFrameWnd {
    Q_OBJECT
  protected:
    bool OnCreate() override;
};
