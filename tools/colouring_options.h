#pragma once

#include <optional>
#include <string>

#include "colouring.h"
#include "option_reader.h"

// The colouring zelvan-render is told to use in place of the file's: --colouring METHOD,
// METHOD being palette, continuous, histogram or distance, followed by ",shading" for slope
// shading and ",phase" for the interior by the phase (continuous,shading); --gradient FILE,
// a palette file of ours, a .map or a GIMP .ggr.
struct ColouringOverrides {
    std::optional<std::string> method;
    std::string gradientFile;

    bool Any() const { return method || !gradientFile.empty(); }
};

// Takes --colouring or --gradient with its value into overrides: false for another option.
bool TakeColouringOption(OptionReader& r, ColouringOverrides& overrides);
// colouring with the overrides applied; an error message in problem when the gradient file
// cannot be read.
Colouring ApplyColouringOverrides(const ColouringOverrides& overrides, Colouring colouring,
                                  std::string& problem);
