/*
 * Turns stored per-pixel planes back into colours, row by row on the render pool. The public
 * functions differ in where the limit comes from and which rows they cover; all end in Colour,
 * which checks sizes, clamps the rows and builds one Recolourer. Its constructor prepares the
 * palette, the gradient table and, for the histogram method, the distribution of nu. The rows then
 * read that state without changing it, so the helpers can share it.
 */
#include "recolour.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "deep_palette.h"
#include "gradient.h"
#include "nu_distribution.h"
#include "pool_rows.h"

namespace {

// The palette of a limit with the record's colour options.
DeepPalette PaletteOf(const FractalParams& record, uint32_t limit) {
    DeepView counts;
    counts.maxIter = limit;
    counts.grayscale = record.grayscale;
    counts.invert = record.invert;
    counts.infiniteColor = record.infiniteColor;
    return DeepPalette(counts);
}

GradientTable TableOf(const Colouring& colouring, const FractalParams& record) {
    GradientTable table(colouring.gradient.stops.empty() ? DefaultGradient() : colouring.gradient);
    if (record.grayscale)
        table.Transform(GreyOf);
    if (record.invert)
        table.Transform([](uint32_t c) { return 0xFFFFFFu ^ c; });
    return table;
}

// Adding 0.5 rounds to nearest and also keeps the sum positive should rounding leave factor a hair
// below 0, since converting a negative float to unsigned is undefined. 200 at factor 1.5 gives
// 300, cut to 255.
uint32_t Scaled(uint32_t channel, float factor) {
    return std::min(uint32_t(float(channel) * factor + 0.5f), 255u);
}

// Everything a colouring needs before its rows, the same for all of them.
class Recolourer {
  public:
    // The histogram counts rows 0 .. rows - 1.
    Recolourer(const Colouring& colouring, const FractalParams& record, uint32_t limit,
               const PixelData& data, int32_t rows, int threads)
        : m_c(colouring),
          m_limit(limit),
          m_data(data),
          m_palette(PaletteOf(record, limit)),
          m_table(TableOf(colouring, record)),
          m_infinite(m_palette(limit)),
          m_strength(float(std::clamp(colouring.lightStrength, 0.0, 1.0))),
          m_lightRe(float(std::cos(colouring.lightAngle * (std::numbers::pi / 180.0)))),
          m_lightIm(float(std::sin(colouring.lightAngle * (std::numbers::pi / 180.0)))) {
        // Exterior dereferences the distribution for this method alone, so the others skip the
        // counting.
        if (colouring.method == ColourMethod::kHistogram)
            m_distribution.emplace(data, limit, rows, threads);
    }

    void ColourRow(int32_t y, uint32_t* out) const {
        const size_t first = m_data.Index(0, y);
        for (int32_t x = 0; x < m_data.width; ++x) {
            const size_t i = first + size_t(x);
            const uint32_t n = m_data.count[i];
            uint32_t colour = n >= m_limit ? Interior(i) : Exterior(i, n);
            if (m_c.shading)
                colour = Shaded(colour, m_data.deRe[i], m_data.deIm[i]);
            out[x] = colour;
        }
    }

  private:
    uint32_t Interior(size_t i) const {
        if (m_c.interior == InteriorColour::kInfinite)
            return m_infinite;
        // Phase -pi lands on the offset, 0 on offset + 0.5 and pi on offset + 1; density plays no
        // part.
        return AlongGradient(m_c.offset + m_data.phase[i] * (0.5 / std::numbers::pi) + 0.5);
    }

    uint32_t Exterior(size_t i, uint32_t n) const {
        // Summed in double: a float has 24 significant bits and would lose the fraction at large
        // counts.
        const double nu = double(n) + double(m_data.fraction[i]);
        switch (m_c.method) {
            case ColourMethod::kPalette:
                break;
            case ColourMethod::kContinuous:
                return AlongGradient(m_c.offset +
                                     m_c.density * (m_c.densityUnit == DensityUnit::kPerIteration
                                                        ? nu
                                                        : NuDistribution::LogOf(nu)));
            case ColourMethod::kHistogram:
                return AlongGradient(m_c.offset + m_c.density * m_distribution->ShareBelow(nu));
            case ColourMethod::kDistance: {
                const double re = m_data.deRe[i], im = m_data.deIm[i];
                // The floor keeps the logarithm finite for an estimate of 0 (ln 1e-30 is about
                // -69); a NaN passes through max and is caught in AlongGradient.
                const double d = std::max(std::sqrt(re * re + im * im), 1e-30);
                return AlongGradient(m_c.offset + m_c.density * std::log(d));
            }
        }
        return m_palette(n);
    }

    // The gradient's colour at t, its cycles repeated or mirrored.
    uint32_t AlongGradient(double t) const {
        // With t = -0.25, repeating gives u = 0.75; mirroring gives w = 1.75 and so u = 0.25.
        // floor, unlike truncation, keeps negative t in the same cycle.
        double u;
        if (m_c.mirror) {
            const double w = t - 2.0 * std::floor(t * 0.5);
            u = w > 1.0 ? 2.0 - w : w;
        } else {
            u = t - std::floor(t);
        }
        // Infinite or NaN values (from a damaged estimate, say) take the gradient's start.
        return m_table.At(u >= 0.0 && u <= 1.0 ? u : 0.0);
    }

    uint32_t Shaded(uint32_t colour, float re, float im) const {
        const float length2 = re * re + im * im;
        // Written as a negated range so that NaN fails it too, along with zero and an overflowed
        // square.
        if (!(length2 > 0.0f && length2 <= std::numeric_limits<float>::max()))
            return colour;
        // Dividing by the length leaves the direction alone, so factor stays within 1 - strength
        // .. 1 + strength: at strength 0.5 a channel of 100 becomes 150 facing the light and 50
        // facing away.
        const float factor =
            1.0f + m_strength * (re * m_lightRe + im * m_lightIm) / std::sqrt(length2);
        return (Scaled(colour >> 16, factor) << 16) | (Scaled((colour >> 8) & 0xFF, factor) << 8) |
               Scaled(colour & 0xFF, factor);
    }

    const Colouring& m_c;
    const uint32_t m_limit;
    const PixelData& m_data;
    // Must stay declared before m_infinite, whose initialiser looks up this palette: members are
    // initialised in declaration order.
    const DeepPalette m_palette;
    const GradientTable m_table;
    const uint32_t m_infinite;
    const float m_strength;
    const float m_lightRe;  // the direction the light comes from
    const float m_lightIm;
    std::optional<NuDistribution> m_distribution;
};

bool Colour(const Colouring& colouring, const FractalParams& record, uint32_t limit,
            const PixelData& data, DibImage& image, int32_t first, int32_t end, int threads) {
    if (!image.IsValid() || data.width != image.Width() || data.height != image.Height())
        return false;
    // The rows index the planes unchecked, so every plane must match the pixel count, not just the
    // stated width and height.
    for (size_t size : {data.count.size(), data.fraction.size(), data.phase.size(),
                        data.deRe.size(), data.deIm.size()}) {
        if (size != image.PixelCount())
            return false;
    }
    first = std::clamp(first, 0, image.Height());
    // Clamped from first upwards, so an end before first gives an empty range.
    end = std::clamp(end, first, image.Height());
    // Takes end, not the number of rows to colour, because the histogram counts from row 0.
    const Recolourer recolourer(colouring, record, limit, data, end, threads);
    ForEachRowOnPool(first, end, threads,
                     [&](int32_t y) { recolourer.ColourRow(y, image.Row(y)); });
    return true;
}

}  // namespace

bool Recolour(const Colouring& colouring, const FractalParams& record, const PixelData& data,
              DibImage& image, int threads) {
    return Colour(colouring, record, MaxIterations(record.quality), data, image, 0, image.Height(),
                  threads);
}

bool Recolour(const FractalView& view, const PixelData& data, DibImage& image, int threads) {
    return RecolourRows(view, data, image, 0, image.Height(), threads);
}

bool RecolourRows(const FractalView& view, const PixelData& data, DibImage& image, int32_t first,
                  int32_t end, int threads) {
    return Colour(view.Colouring(), view.Record(), view.Limit(), data, image, first, end, threads);
}
