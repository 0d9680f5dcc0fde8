#pragma once

#include <cstdint>
#include <vector>

#include "pixel_data.h"

// How the continuous iteration values nu (count + fraction) of an image's exterior pixels
// (count below the limit) are spread: the share of them below any value, for colouring by
// the histogram. The values are counted in kNuBins bins of equal width in ln nu (values
// below 1 count as 1) between the lowest and the highest, and the share runs linearly across
// each bin, so that it rises smoothly from 0 to 1.
inline constexpr int kNuBins = 1 << 14;
class NuDistribution {
  public:
    // From the pixels of rows 0 .. rows - 1, counted on up to `threads` helpers of the render
    // pool.
    NuDistribution(const PixelData& data, uint32_t limit, int32_t rows, int threads);
    // 0 .. 1; 0 for every value when no pixel is exterior.
    double ShareBelow(double nu) const {
        const double x = (LogOf(nu) - m_lowest) * m_scale;
        if (!(x < double(kNuBins)))
            return x >= double(kNuBins) ? 1.0 : 0.0;  // above the highest, or NaN
        if (x <= 0.0)
            return 0.0;
        const auto bin = size_t(x);
        return m_below[bin] + (x - double(bin)) * m_within[bin];
    }
    static double LogOf(double nu);

  private:
    double m_lowest = 0.0;  // ln of the lowest value
    double m_scale = 0.0;   // bins per unit of ln nu
    // For each bin, the share of the values in the bins before it and in it.
    std::vector<double> m_below;
    std::vector<double> m_within;
};
