// The colourings beyond the palette of counts: the method, the shading and the interior,
// their dialog, and colour cycling. A colouring is a setting of the current view, changed in
// place as a colour option is. Once the data of the image's pixels is kept, a new colouring
// colours the image again from it at once; otherwise the image is computed anew with it.
#include <cmath>

#include "document_host.h"
#include "recolour.h"
#include "resource_ids.h"
#include "update_hints.h"
#include "zelvan_doc.h"

namespace {

// A cycle of the gradient every four seconds.
constexpr int kCycleMilliseconds = 40;
constexpr double kCycleStep = 0.01;

}  // namespace

void CZelvanDoc::RegisterColouringCommands() {
    OnCommandRange(ID_COLOURING_PALETTE, ID_COLOURING_DISTANCE, [this](int id) {
        Colouring colouring = m_view.Colouring();
        colouring.method = ColourMethod(id - ID_COLOURING_PALETTE);
        SetColouring(colouring);
    });
    OnUpdateCommandUIRange(ID_COLOURING_PALETTE, ID_COLOURING_DISTANCE, [this](CCmdUI& ui) {
        ui.SetRadio(ColourMethod(ui.m_nID - ID_COLOURING_PALETTE) == m_view.Colouring().method);
        ui.Enable(!IsAnimating());
    });
    OnCommand(ID_COLOURING_SHADING, [this] {
        Colouring colouring = m_view.Colouring();
        colouring.shading = !colouring.shading;
        SetColouring(colouring);
    });
    OnUpdateCommandUI(ID_COLOURING_SHADING, [this](CCmdUI& ui) {
        ui.SetCheck(m_view.Colouring().shading);
        ui.Enable(!IsAnimating());
    });
    OnCommand(ID_COLOURING_INTERIOR_PHASE, [this] {
        Colouring colouring = m_view.Colouring();
        colouring.interior = colouring.interior == InteriorColour::kPhase
                                 ? InteriorColour::kInfinite
                                 : InteriorColour::kPhase;
        SetColouring(colouring);
    });
    OnUpdateCommandUI(ID_COLOURING_INTERIOR_PHASE, [this](CCmdUI& ui) {
        ui.SetCheck(m_view.Colouring().interior == InteriorColour::kPhase);
        ui.Enable(!IsAnimating());
    });
    OnCommand(ID_COLOURING_SETTINGS, [this] {
        const std::optional<Colouring> chosen = DocHost().EditColouring(
            m_view.Colouring(), [this](const Colouring& shown) { SetColouring(shown); });
        if (chosen)
            SetColouring(*chosen);
    });
    OnUpdateCommandUI(ID_COLOURING_SETTINGS, [this](CCmdUI& ui) { ui.Enable(!IsAnimating()); });
    OnCommand(ID_COLOURING_CYCLE, [this] { SetCycling(!IsCycling()); });
    OnUpdateCommandUI(ID_COLOURING_CYCLE, [this](CCmdUI& ui) {
        ui.SetCheck(IsCycling());
        ui.Enable(!IsAnimating() && m_view.Colouring().method != ColourMethod::kPalette);
    });
    m_cycleTimer.setInterval(kCycleMilliseconds);
    connect(&m_cycleTimer, &QTimer::timeout, this, [this] {
        Colouring colouring = m_view.Colouring();
        if (colouring.method == ColourMethod::kPalette) {
            SetCycling(false);
            return;
        }
        colouring.offset = std::fmod(colouring.offset + kCycleStep, 1.0);
        SetColouring(colouring);
    });
}

void CZelvanDoc::SetCycling(bool cycling) {
    if (cycling)
        m_cycleTimer.start();
    else
        m_cycleTimer.stop();
}

bool CZelvanDoc::DataCoversImage() const {
    return m_bDataFilled && m_image.IsValid() && m_data.width == m_image.Width() &&
           m_data.height == m_image.Height();
}

void CZelvanDoc::SetColouring(const Colouring& colouring) {
    if (m_posCurrent == m_history.end() || colouring == m_view.Colouring())
        return;
    m_view = m_view.WithColouring(colouring);
    *m_posCurrent = m_view;
    if (!DataCoversImage()) {
        // Nothing to colour from: the pixels are computed anew, keeping their data.
        Recompute();
        return;
    }
    m_nRowsColoured = 0;
    ColourComputedRows();
    UpdateAllViews(nullptr, RDW_INVALIDATE);
}

void CZelvanDoc::ColourComputedRows() {
    if (!DataCoversImage())
        return;
    const int32_t rows = RowsDone();
    const int32_t height = m_image.Height();
    if (rows >= height && m_view.Colouring().method == ColourMethod::kHistogram) {
        // The histogram of the whole image, now that every row is in it.
        Recolour(m_view, m_data, m_image);
    } else if (rows > m_nRowsColoured) {
        RecolourRows(m_view, m_data, m_image, m_nRowsColoured, rows);
    }
    m_nRowsColoured = rows;
}
