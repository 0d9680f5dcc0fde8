#include "main_frame.h"

#include <QIcon>

#include "catalogue.h"
#include "resource_ids.h"
#include "resources.h"

bool CMainFrame::OnCreate() {
    InitResources();
    setWindowIcon(QIcon(QStringLiteral(":/icons/zelvan.svg")));
    if (!CreateToolBar(ToolbarSlots(), QStringLiteral(":/icons/toolbar")))
        return false;
    return SetIndicators(
        {ID_SEPARATOR, ID_INDICATOR_EQUATION, ID_INDICATOR_POINT, ID_INDICATOR_ZOOM});
}
