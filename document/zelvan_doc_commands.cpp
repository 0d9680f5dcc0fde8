// The commands that change the active fractal's settings.
#include "document_host.h"
#include "kernels.h"
#include "resource_ids.h"
#include "zelvan_doc.h"

// The dialogs edit a copy of the record; on OK it becomes a new view.
void CZelvanDoc::CommitEdited(const std::optional<FractalParams>& edited) {
    if (edited)
        Report(CommitRecord(ApplyParams(*edited)));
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

    // On a deep view a quality also sets the limit to its own, and the item of the
    // quality is checked only while the limit is that quality's.
    OnCommandRange(ID_QUALITY_LOW, ID_QUALITY_HIGH, [this](int id) {
        m_params.quality = id - ID_QUALITY_LOW;
        if (m_deep)
            m_deep->maxIter = MaxIterations(m_params.quality);
        Recompute();
    });
    OnUpdateCommandUIRange(ID_QUALITY_LOW, ID_QUALITY_HIGH, [this](CCmdUI& ui) {
        ui.SetRadio(ui.m_nID == m_params.quality + ID_QUALITY_LOW &&
                    (!m_deep || m_deep->maxIter == MaxIterations(m_params.quality)));
    });
    OnCommand(ID_QUALITY_LIMIT, [this] { OnQualityLimit(); });
    OnUpdateCommandUI(ID_QUALITY_LIMIT,
                      [this](CCmdUI& ui) { ui.Enable(m_deep.has_value() && !IsAnimating()); });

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

    OnCommand(ID_EQUATION_CUSTOM, [this] {
        const std::optional<FractalParams> edited = DocHost().EditEquation(m_params);
        if (edited && m_deep)
            Report(CommitDeepEquation(*edited));
        else
            CommitEdited(edited);
    });
    OnCommand(ID_FRACTAL_DISPLAY, [this] {
        if (m_deep)
            OnDeepDisplay();
        else
            CommitEdited(DocHost().EditDisplay(m_params));
    });
    OnCommand(ID_FRACTAL_PROPERTIES, [this] {
        if (m_deep)
            DocHost().ShowDeepProperties(m_params, DeepFields(), m_deep->maxIter);
        else
            DocHost().ShowProperties(m_params);
    });
}

void CZelvanDoc::OnInfiniteColorManual() {
    const std::optional<uint32_t> chosen = DocHost().ChooseColor(EffectiveInfiniteColor(m_params));
    if (!chosen)
        return;
    m_params.infiniteColor = *chosen;
    Recompute();
}
