// The commands that change the active fractal's settings, and the toolbar's drop-downs.
#include <QColorDialog>
#include <QMenu>
#include <QToolBar>

#include "colorref.h"
#include "display_dlg.h"
#include "equation_dlg.h"
#include "kernels.h"
#include "mdi_frame.h"
#include "properties_dlg.h"
#include "resource_ids.h"
#include "zelvan_doc.h"

namespace {

// The drop-down shows the popup that follows "&Inverser" in the "Fractal" menu by offset.
void DropDown(int buttonId, int offset) {
    CMDIFrameWnd* frame = AfxGetMainWnd();
    if (!frame || !frame->toolBar())
        return;
    QMenu* fractal = frame->menuFor(IDR_FRACTALTYPE, QStringLiteral("Fractal"));
    if (!fractal)
        return;
    const QList<QAction*> items = fractal->actions();
    const std::vector<QAction*> invert = frame->actionsFor(ID_FRACTAL_INVERT);
    for (int p = 0; p < items.size(); ++p) {
        if (std::find(invert.begin(), invert.end(), items[p]) == invert.end())
            continue;
        if (p + offset >= items.size() || !items[p + offset]->menu())
            return;
        QMenu* popup = items[p + offset]->menu();
        for (QAction* button : frame->actionsFor(buttonId)) {
            QWidget* widget = frame->toolBar()->widgetForAction(button);
            if (!widget)
                continue;
            frame->UpdateCommandUI();
            popup->exec(widget->mapToGlobal(QPoint(0, widget->height())));
            return;
        }
        return;
    }
}

}  // namespace

// The dialog edits the document's own record and writes into it only on OK; the record then
// becomes a new view.
template <typename Dialog>
void CZelvanDoc::EditInDialog() {
    Dialog dialog(m_params);
    if (dialog.exec() != QDialog::Accepted)
        return;
    ApplyParams(m_params);
    CommitParams();
}

void CZelvanDoc::RegisterSettingsCommands() {
    OnCommand(ID_FRACTAL_GRAYSCALE, [this] {
        m_params.grayscale = !m_params.grayscale;
        Recompute();
    });
    OnUpdateCommandUI(ID_FRACTAL_GRAYSCALE,
                      [this](CCmdUI& ui) { ui.SetCheck(m_params.grayscale != 0); });
    OnCommand(ID_FRACTAL_INVERT, [this] {
        m_params.invert = !m_params.invert;
        Recompute();
    });
    OnUpdateCommandUI(ID_FRACTAL_INVERT, [this](CCmdUI& ui) { ui.SetCheck(m_params.invert != 0); });

    OnCommandRange(ID_QUALITY_LOW, ID_QUALITY_HIGH, [this](int id) {
        m_params.quality = id - ID_QUALITY_LOW;
        Recompute();
    });
    OnUpdateCommandUIRange(ID_QUALITY_LOW, ID_QUALITY_HIGH, [this](CCmdUI& ui) {
        ui.SetRadio(ui.m_nID == m_params.quality + ID_QUALITY_LOW);
    });

    OnCommandRange(ID_EQUATION_DEGREE1, ID_EQUATION_DEGREE8, [this](int id) {
        if (uint32_t(id) == m_params.equationId)
            return;
        m_params.equationId = uint32_t(id);
        SelectKernel(m_params);
        Recompute();
    });
    OnUpdateCommandUIRange(ID_EQUATION_DEGREE1, ID_EQUATION_DEGREE8, [this](CCmdUI& ui) {
        ui.SetRadio(uint32_t(ui.m_nID) == m_params.equationId);
    });
    OnUpdateCommandUI(ID_EQUATION_CUSTOM, [this](CCmdUI& ui) {
        ui.SetRadio(m_params.equationId > uint32_t(ID_EQUATION_DEGREE8));
    });

    OnCommand(ID_INFINITE_COLOR_AUTO, [this] {
        m_params.infiniteColor = kAutoInfiniteColor;
        Recompute();
    });
    OnUpdateCommandUI(ID_INFINITE_COLOR_AUTO, [this](CCmdUI& ui) {
        ui.SetRadio(m_params.infiniteColor == kAutoInfiniteColor);
    });
    OnCommand(ID_INFINITE_COLOR_MANUAL, [this] { OnInfiniteColorManual(); });
    OnUpdateCommandUI(ID_INFINITE_COLOR_MANUAL, [this](CCmdUI& ui) {
        ui.SetRadio(m_params.infiniteColor != kAutoInfiniteColor);
    });

    OnCommand(ID_EQUATION_CUSTOM, [this] { EditInDialog<CEquationDlg>(); });
    OnCommand(ID_FRACTAL_DISPLAY, [this] { EditInDialog<CDisplayDlg>(); });
    OnCommand(ID_FRACTAL_PROPERTIES, [this] { CPropertiesDlg(m_params).exec(); });

    OnCommand(ID_TOOLBAR_QUALITY, [] { DropDown(ID_TOOLBAR_QUALITY, 1); });
    OnCommand(ID_TOOLBAR_EQUATION, [] { DropDown(ID_TOOLBAR_EQUATION, 2); });
}

void CZelvanDoc::OnInfiniteColorManual() {
    const uint32_t c = EffectiveInfiniteColor(m_params);
    QColorDialog dialog(FromColorref(c), AfxGetMainWnd());
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QColor chosen = dialog.selectedColor();
    m_params.infiniteColor = ToColorref(chosen);
    Recompute();
}
