#pragma once

#include "mdi_frame.h"

class QSettings;

// The program's main window: the frame with its fixed toolbar and four-pane status bar.
class CMainFrame : public CMDIFrameWnd {
    Q_OBJECT
  public:
    // The size and place of the last run, or at first 1000 x 750 within the screen's free
    // area; then shows the window.
    void ShowAtItsPlace(QSettings& settings);

  protected:
    bool OnCreate() override;
    void closeEvent(QCloseEvent* event) override;
    // .fra files (and the images that carry a view) dropped on the window open.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    QSettings* m_pSettings = nullptr;
};
