/*
 * Counts the steps of z^P + c that keep a point inside radius 2, with a separate compiled loop for
 * each exponent and kind of set, picked from a constant table.
 */
#include "kernels.h"

#include "kernel_step.h"

namespace {

template <int P, bool Julia>
uint32_t Iterate(const FractalParams& p, double pointRe, double pointIm, uint32_t maxIter) {
    if (maxIter == 0)
        return 0;
    double re, im, cRe, cIm;
    if constexpr (Julia) {
        re = pointRe;
        im = pointIm;
        cRe = p.juliaRe;
        cIm = p.juliaIm;
    } else {
        re = 0.0;
        im = 0.0;
        cRe = pointRe;
        cIm = pointIm;
    }
    double r2 = re * re;
    double i2 = im * im;
    uint32_t n = 0;
    for (;;) {
        KernelStep<P>(re, im, r2, i2, cRe, cIm);
        r2 = re * re;
        i2 = im * im;
        // The escaping step is not counted: for P = 2 and c = 1, z goes to 1, then 2, and the
        // result is 1.
        if (r2 + i2 >= 4.0)
            return n;
        if (++n >= maxIter)
            return n;
    }
}

template <int... P>
constexpr std::array<std::array<IterationKernel, 2>, sizeof...(P)> MakeTable(
    std::integer_sequence<int, P...>) {
    return {{{&Iterate<P + 1, false>, &Iterate<P + 1, true>}...}};
}

constexpr auto kKernels = MakeTable(std::make_integer_sequence<int, 10>());

}  // namespace

// exponent must lie in 1 to 10, since exponent - 1 is the row; julia picks the column.
IterationKernel KernelFor(uint32_t exponent, bool julia) {
    return kKernels[exponent - 1][julia];
}

FractalParams DefaultParams() {
    return FractalParams{};
}
