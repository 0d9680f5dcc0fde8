#pragma once

#include <optional>

#include "deep_view.h"
#include "fractal_params.h"

// One view of a document's history. A view past the zoom limit of doubles also holds its
// deep view, which is what is computed; its record then keeps the settings (quality,
// colours, exponent, image size) and the nearest double window.
struct HistoryEntry {
    FractalParams params;
    std::optional<DeepView> deep;
};
