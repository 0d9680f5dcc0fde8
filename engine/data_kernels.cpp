/*
 * Iterates one point in plain doubles, carrying the derivative along, then turns the final orbit
 * state into the point's data. Escaped orbits are first continued to where their data is taken;
 * the others use their last z. A table built at compile time holds one instance per degree and
 * kind.
 */
#include "data_kernels.h"

#include <array>
#include <utility>

#include "data_finish.h"
#include "data_step.h"

namespace {

template <int P, bool Julia>
uint32_t IterateWithData(const FractalParams& p, double pointRe, double pointIm, uint32_t maxIter,
                         double pixel, PointData& data) {
    double re, im, cRe, cIm, dRe, dIm;
    if constexpr (Julia) {
        re = pointRe;
        im = pointIm;
        cRe = p.juliaRe;
        cIm = p.juliaIm;
        // Julia orbits are differentiated by their starting point, hence 1; the others by c, with
        // a constant start, hence 0.
        dRe = 1.0;
    } else {
        re = 0.0;
        im = 0.0;
        cRe = pointRe;
        cIm = pointIm;
        dRe = 0.0;
    }
    dIm = 0.0;
    double r2 = re * re;
    double i2 = im * im;
    uint32_t n = 0;
    bool escaped = false;
    double prevRe = re, prevIm = im;
    if (maxIter > 0) {
        for (;;) {
            // Saved before the step because degree 1 interpolates between the last two points.
            prevRe = re;
            prevIm = im;
            DataStep<P, Julia>(re, im, r2, i2, dRe, dIm, cRe, cIm, 1.0);
            // Escape leaves n uncounted: an orbit leaving on its first step returns 0, and its z
            // is number n + 1.
            if (r2 + i2 >= 4.0) {
                escaped = true;
                break;
            }
            if (++n >= maxIter)
                break;
        }
    }
    DataValues<double> values;
    if (escaped) {
        const EscapedOrbit o =
            ContinueOrbit<P, Julia>(re, im, dRe, dIm, prevRe, prevIm, cRe, cIm, 1.0, n + 1);
        values = EscapedData<P>(double(n), double(o.m), o.re, o.im, o.dRe, o.dIm, o.prevRe,
                                o.prevIm, o.arrived, pixel);
    } else {
        values = InteriorData(re, im);
    }
    data = {float(values.fraction), float(values.phase), float(values.deRe), float(values.deIm)};
    return n;
}

template <int... P>
constexpr std::array<std::array<DataKernel, 2>, sizeof...(P)> MakeTable(
    std::integer_sequence<int, P...>) {
    return {{{&IterateWithData<P + 1, false>, &IterateWithData<P + 1, true>}...}};
}

constexpr auto kDataKernels = MakeTable(std::make_integer_sequence<int, 10>());

}  // namespace

DataKernel DataKernelFor(uint32_t exponent, bool julia) {
    // The exponent must be 1 to 10; exponent 2 with julia true picks [1][1], IterateWithData<2,
    // true>.
    return kDataKernels[exponent - 1][julia];
}
