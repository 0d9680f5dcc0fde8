#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// How a view's pixels get their colours. The palette of iteration counts is the default and
// what every file without a colouring gives; the other methods colour from the data a
// computation keeps (pixel_data.h) through a gradient, and may be shaded.
enum class ColourMethod : uint8_t {
    kPalette,     // the palette of counts, as ever
    kContinuous,  // the gradient by the continuous iteration value
    kHistogram,   // the gradient by the share of exterior pixels with a lower value
    kDistance,    // the gradient by the distance estimate, in pixels
};

// A key colour of a gradient at position 0 .. 1.
struct GradientStop {
    double position = 0.0;
    uint32_t colour = 0;  // 0x00RRGGBB

    bool operator==(const GradientStop&) const = default;
};

// The most stops a gradient has (those the files give and take).
inline constexpr size_t kMaxGradientStops = 4096;

// Key colours interpolated in OKLab, stops sorted by position, at least one and at most
// kMaxGradientStops.
struct Gradient {
    std::vector<GradientStop> stops;

    bool operator==(const Gradient&) const = default;
};

enum class DensityUnit : uint8_t {
    kPerIteration,     // cycles of the gradient per iteration
    kPerLogIteration,  // cycles per unit of the natural log of the iteration value
};

enum class InteriorColour : uint8_t {
    kInfinite,  // the infinite colour of the record, as the palette gives it
    kPhase,     // the gradient by the angle of the last z
};

struct Colouring {
    ColourMethod method = ColourMethod::kPalette;
    Gradient gradient;  // empty for the palette method: the built-in default is used
    DensityUnit densityUnit = DensityUnit::kPerLogIteration;
    double density = 1.0;        // cycles of the gradient per unit
    double offset = 0.0;         // where the gradient starts, in cycles (colour cycling moves it)
    bool mirror = false;         // each other cycle runs backwards instead of repeating
    bool shading = false;        // slope shading from the distance estimate's gradient
    double lightAngle = 45.0;    // degrees, counter-clockwise from the right
    double lightStrength = 0.5;  // 0 .. 1
    InteriorColour interior = InteriorColour::kInfinite;

    bool operator==(const Colouring&) const = default;
};

// Whether colouring needs more of the pixels than their counts.
inline bool NeedsPixelData(const Colouring& c) {
    return c.method != ColourMethod::kPalette || c.shading ||
           c.interior != InteriorColour::kInfinite;
}
