#pragma once

#include "mdi_child_wnd.h"

// A document window: created visible and maximised, with the document icon.
class CChildFrame : public CMDIChildWnd {
    Q_OBJECT
  public:
    CChildFrame();
};
