// The commands that change the active fractal's settings.
#include "document_host.h"
#include "kernels.h"
#include "resource_ids.h"
#include "zelvan_doc.h"

// The dialogs edit a copy of the record; on OK it becomes a new view.
void CZelvanDoc::CommitEdited(const std::optional<FractalParams>& edited) {
    // An empty optional, as from a dialog closed without OK, commits nothing and reports nothing.
    if (edited)
        Report(CommitRecord(ApplyParams(*edited)));
}

// Each handler reads Params() when its command runs, not at registration, so a toggle starts from
// the settings then in force. Changes are made on a copy and handed to RecomputeWith.
void CZelvanDoc::RegisterSettingsCommands() {
    OnCommand(ID_FRACTAL_GRAYSCALE, [this] {
        FractalParams settings = Params();
        settings.grayscale = !settings.grayscale;
        RecomputeWith(settings);
    });
    OnUpdateCommandUI(ID_FRACTAL_GRAYSCALE,
                      [this](CCmdUI& ui) { ui.SetCheck(Params().grayscale != 0); });
    OnCommand(ID_FRACTAL_INVERT, [this] {
        FractalParams settings = Params();
        settings.invert = !settings.invert;
        RecomputeWith(settings);
    });
    OnUpdateCommandUI(ID_FRACTAL_INVERT, [this](CCmdUI& ui) { ui.SetCheck(Params().invert != 0); });

    // A quality sets the limit to its own, and its item is checked only while the limit is
    // that quality's (a deep view may have a limit of its own).
    OnCommandRange(ID_QUALITY_LOW, ID_QUALITY_HIGH, [this](int id) {
        // The item's offset from ID_QUALITY_LOW is the quality number, so the menu ids must stay
        // consecutive and in quality order.
        RecomputeWith(m_view.WithLimit(MaxIterations(id - ID_QUALITY_LOW)));
    });
    OnUpdateCommandUIRange(ID_QUALITY_LOW, ID_QUALITY_HIGH, [this](CCmdUI& ui) {
        // Both tests are needed: with a limit set by hand, the record still names a quality whose
        // own limit differs, and no item is then marked.
        ui.SetRadio(ui.m_nID == Params().quality + ID_QUALITY_LOW &&
                    m_view.Limit() == MaxIterations(Params().quality));
    });

    OnCommandRange(ID_EQUATION_DEGREE1, ID_EQUATION_DEGREE8, [this](int id) {
        const uint32_t exponent = uint32_t(id - ID_EQUATION_DEGREE1 + 1);
        // Choosing the degree already in use returns before any recomputation.
        if (exponent == Params().exponent)
            return;
        FractalParams settings = Params();
        settings.exponent = exponent;
        RecomputeWith(settings);
    });
    OnUpdateCommandUIRange(ID_EQUATION_DEGREE1, ID_EQUATION_DEGREE8, [this](CCmdUI& ui) {
        ui.SetRadio(uint32_t(ui.m_nID - ID_EQUATION_DEGREE1 + 1) == Params().exponent);
    });
    OnUpdateCommandUI(ID_EQUATION_CUSTOM, [this](CCmdUI& ui) {
        // With consecutive ids the bound is 8 - 1 + 1 = 8, so exponent 9 marks the custom item
        // while 8 marks its own degree.
        ui.SetRadio(Params().exponent > uint32_t(ID_EQUATION_DEGREE8 - ID_EQUATION_DEGREE1 + 1));
    });

    OnCommand(ID_INFINITE_COLOR_AUTO, [this] {
        FractalParams settings = Params();
        // Automatic is a reserved value in the colour field itself, not a separate flag; the
        // manual item is marked for every other value.
        settings.infiniteColor = kAutoInfiniteColor;
        RecomputeWith(settings);
    });
    OnUpdateCommandUI(ID_INFINITE_COLOR_AUTO, [this](CCmdUI& ui) {
        ui.SetRadio(Params().infiniteColor == kAutoInfiniteColor);
    });
    OnCommand(ID_INFINITE_COLOR_MANUAL, [this] { OnInfiniteColorManual(); });
    OnUpdateCommandUI(ID_INFINITE_COLOR_MANUAL, [this](CCmdUI& ui) {
        ui.SetRadio(Params().infiniteColor != kAutoInfiniteColor);
    });
    RegisterWindowDialogCommands();
}

void CZelvanDoc::OnInfiniteColorManual() {
    // The chooser is given the effective colour because the stored field may hold the automatic
    // marker.
    const std::optional<uint32_t> chosen = DocHost().ChooseColor(EffectiveInfiniteColor(Params()));
    if (!chosen)
        return;
    FractalParams settings = Params();
    settings.infiniteColor = *chosen;
    RecomputeWith(settings);
}
