/*
 * Builds the main window's toolbar, status panes and drop-down buttons, and opens the files
 * dropped on it. ShowAtItsPlace restores the layout from the settings and remembers them, and
 * closeEvent writes the layout back through the same pointer. The toolbar must exist before the
 * layout is restored, as the saved state describes it.
 */
#include "main_frame.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QIcon>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QSettings>
#include <QToolBar>
#include <QUrl>

#include "catalogue.h"
#include "resource_ids.h"
#include "resources.h"
#include "translation.h"
#include "win_app.h"
#include "window_placement.h"

namespace {

const char kGeometryKey[] = "MainWindow/geometry";
const char kStateKey[] = "MainWindow/state";

// The local files among what is dragged.
QStringList LocalFiles(const QMimeData* data) {
    // Web addresses and other remote items are left out, so a drag with nothing but those counts
    // as empty and is not accepted.
    QStringList files;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            files << url.toLocalFile();
    }
    return files;
}

}  // namespace

bool CMainFrame::OnCreate() {
    setAcceptDrops(true);
    InitResources();
    setWindowIcon(QIcon(QStringLiteral(":/icons/zelvan.svg")));
    if (!CreateToolBar(ToolbarSlots(), QStringLiteral(":/icons/toolbar")))
        return false;
    return SetIndicators(
        {ID_SEPARATOR, ID_INDICATOR_EQUATION, ID_INDICATOR_POINT, ID_INDICATOR_ZOOM});
}

void CMainFrame::AddButtonMenus() {
    // The sub-menus are looked up by these translated titles, which therefore have to match those
    // of the document menu.
    const std::pair<int, QString> buttons[] = {{ID_TOOLBAR_QUALITY, Zelvan::tr("&Qualité")},
                                               {ID_TOOLBAR_EQUATION, Zelvan::tr("&Equation")}};
    for (const auto& [id, title] : buttons) {
        QMenu* menu = menuFor(IDR_FRACTALTYPE, title);
        if (!menu)
            continue;
        // The id and the menu are captured by value: the array they come from is gone when the
        // command runs.
        OnCommand(id, [this, id, menu] { DropDown(id, menu); });
        OnUpdateCommandUI(id, [this](CCmdUI& ui) { ui.Enable(GetActiveDocument() != nullptr); });
    }
}

void CMainFrame::DropDown(int id, QMenu* menu) {
    if (!toolBar())
        return;
    // An id may have several actions. The first with a widget on the toolbar is used, and the menu
    // opens at its lower left corner.
    for (QAction* button : actionsFor(id)) {
        QWidget* widget = toolBar()->widgetForAction(button);
        if (!widget)
            continue;
        // Brings the enabled and checked states up to date before the menu is seen.
        UpdateCommandUI();
        menu->exec(widget->mapToGlobal(QPoint(0, widget->height())));
        return;
    }
}

void CMainFrame::ShowAtItsPlace(QSettings& settings) {
    // Only the address is kept, so the settings must outlive the window's last close.
    m_pSettings = &settings;
    // Fails on the first run, when the stored array is empty.
    if (!restoreGeometry(settings.value(kGeometryKey).toByteArray())) {
        // With 1280 x 800 free, nine tenths are 1152 x 720, and the window becomes 1000 x 720.
        const QRect free = screen() ? screen()->availableGeometry() : QRect(0, 0, 1000, 750);
        // The frame's decorations take a little more than the window itself.
        resize(QSize(1000, 750).boundedTo(free.size() * 0.9));
        // Where the compositor places windows, the frame goes where it is put.
        if (!CompositorPlacesWindows())
            move(free.center() - rect().center());
    }
    restoreState(settings.value(kStateKey).toByteArray());
    show();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // Saved before the base class handles the event, so even a close that is then refused stores
    // the layout. Without ShowAtItsPlace there is nowhere to save to.
    if (m_pSettings) {
        m_pSettings->setValue(kGeometryKey, saveGeometry());
        m_pSettings->setValue(kStateKey, saveState());
    }
    CMDIFrameWnd::closeEvent(event);
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (!LocalFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    const QStringList files = LocalFiles(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    for (const QString& file : files)
        AfxGetApp()->OpenDocumentFile(file);
}
