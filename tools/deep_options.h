#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "deep_view.h"
#include "floatexp.h"

// What --centre, --width and --iterations ask of the view, each empty when not given.
struct DeepOverrides {
    std::optional<std::string> centreRe, centreIm;  // checked decimals
    std::optional<FloatExp> width;
    std::optional<uint32_t> iterations;

    bool Any() const { return centreRe || width || iterations; }
};

// Each returns an error message in French, or an empty text when the text is usable.
// A decimal number of at most DEEP_MAX_DIGITS digits, as a .fra file of version 2 holds ("-0.75",
// "1.5e-300").
std::string CheckCentrePart(const std::string& text);
// A decimal width from DEEP_MIN_EXTENT to DEEP_MAX_EXTENT, read without passing through a
// double.
std::string ParseWidth(const std::string& text, FloatExp& width);
// A whole number from 1 to kMaxDeepIterations.
std::string ParseIterations(const std::string& text, uint32_t& iterations);

// Takes args[i] when it is --centre, --width or --iterations, with its values, into
// overrides, leaving i on its last value: true when taken; problem holds why its values are
// refused, if they are.
bool TakeDeepOption(const std::vector<std::string>& args, size_t& i, DeepOverrides& overrides,
                    std::string& problem);

// Gives view the limit, extent and centre asked for; the centre gets the bits of its
// digits (DEEP_MAX_BITS at most) or of the view's depth, whichever are more.
void ApplyOverrides(const DeepOverrides& overrides, DeepView& view);
