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
    // The quality and equation buttons drop down those sub-menus of the document menu,
    // while a document is active; called once the document menu is built.
    void AddButtonMenus();

  protected:
    bool OnCreate() override;
    void closeEvent(QCloseEvent* event) override;
    // .fra files (and the images that carry a view) dropped on the window open.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    // Shows menu under the toolbar button of id, left-aligned, until it is dismissed.
    void DropDown(int id, QMenu* menu);

    QSettings* m_pSettings = nullptr;
};
