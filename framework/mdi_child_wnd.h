#pragma once

#include <QMdiSubWindow>

#include "cmd_target.h"

class CScrollView;

// A document window inside the main window: one view, shown maximised.
class CMDIChildWnd : public QMdiSubWindow, public CCmdTarget {
    Q_OBJECT
  public:
    CMDIChildWnd();

    void SetView(CScrollView* view);
    CScrollView* GetView() const { return m_pView; }
    void SetTitle(const QString& title);
    // Shows the window and gives its view the first update.
    void InitialUpdateFrame(bool makeVisible);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    CScrollView* m_pView = nullptr;
};
