#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "deep_complex.h"
#include "floatexp.h"
#include "fractal_params.h"
#include "mp_real.h"

// Past this zoom (4 over the window's imaginary extent) doubles no longer tell a record's
// pixels apart: deeper views are worked out in full precision.
inline constexpr double kZoomWall = 6e12;
// The highest limit of a deep view, whoever asks for it (its file, the limit dialog,
// zelvan-render's --iterations): the reference orbit and its tables take some hundred bytes
// an iteration, unless it escapes or ends after its period (a minibrot's nucleus), and a
// reference that would not fit in memory is refused (ReferenceMemoryBudget).
inline constexpr uint32_t kMaxDeepIterations = 1000000000;

// A view that zooms past what doubles can hold: its centre in as many bits as the depth needs
// and its real extent as a FloatExp. The imaginary extent is extent x height / width, so
// pixels are square. Pixels are sampled where the record's views sample them: column j at
// x1 + j (x2 - x1) / width, row r at y1 + (height - 1 - r) (y2 - y1) / height.
struct DeepView {
    int32_t width = 300;
    int32_t height = 300;
    uint32_t exponent = 2;  // 1 .. 10
    bool isJulia = false;
    MpReal centreRe{0.0, 64};
    MpReal centreIm{0.0, 64};
    FloatExp extent = 4.0;  // real extent, x2 - x1
    MpReal juliaRe{0.0, 64};
    MpReal juliaIm{0.0, 64};
    uint32_t maxIter = 64;  // at least 1
    uint8_t grayscale = 0;
    uint8_t invert = 0;
    uint32_t infiniteColor = kAutoInfiniteColor;
};

// Why a deep view cannot be computed, or an empty text when it can: the image size (as for
// records), the exponent, the limit, the extent and the centre.
std::string DeepViewProblem(const DeepView& view);
// Why a deep view cannot iterate to limit (0, or more than kMaxDeepIterations), or an empty
// text.
std::string DeepLimitProblem(uint32_t limit);

// The bits a centre needs at this extent and image size: every pixel position to 64 bits
// below the pixel size, never fewer than 64.
mpfr_prec_t DeepPrecisionBits(FloatExp extent, int32_t width, int32_t height);
// Sets the centre (and the Julia constant) to the bits the view's depth needs; more bits
// are kept.
void FitPrecision(DeepView& view);

// Half the size of a pixel: sample offsets from the centre are whole multiples of it.
FloatExp HalfPixel(const DeepView& view);
// The sample of pixel (j, r), r from the top, relative to the centre, in half pixels:
// (2j - width, height - 2 - 2r).
inline double HalfPixelsRe(const DeepView& view, int32_t j) {
    return 2.0 * j - view.width;
}
inline double HalfPixelsIm(const DeepView& view, int32_t r) {
    return double(view.height) - 2.0 - 2.0 * r;
}
// The sample point of pixel (j, r) in full precision (bits of the centre).
void SamplePoint(const DeepView& view, int32_t j, int32_t r, MpReal& re, MpReal& im);

// The deep view of a record's window: centre (x1 + x2) / 2, (y1 + y2) / 2, extent x2 - x1,
// the limit of its quality. Its imaginary extent follows from the image's shape.
DeepView DeepViewFromParams(const FractalParams& p);
// The record of a deep view, when doubles still hold its window (4 / (y2 - y1) <= kZoomWall)
// and its Julia constant, and its limit is one of the three qualities'; otherwise nothing.
std::optional<FractalParams> ParamsFromDeepView(const DeepView& view);
// The record an image of view carries: the reserved bytes of `settings` (and its quality
// unless the view's limit is a quality's), the view's size, exponent, kind, constant and
// colours, and its window rounded to the nearest doubles (whose edges may be equal far past
// the zoom limit).
FractalParams RecordOfDeepView(const DeepView& view, FractalParams settings);

// The view at u (0: a, 1: b) of a zoom from a to b: the extent changes by the same factor
// from frame to frame (extent(u) = a.extent x (b.extent / a.extent)^u) and the centre moves
// by the fraction that keeps the zoom's fixed point where it is, as the record's zoom
// videos move their corners. Everything else is a's, with the bits of the deeper view.
DeepView InterpolateViews(const DeepView& a, const DeepView& b, double u);
