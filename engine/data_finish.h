#pragma once

#include <cfloat>
#include <cstdint>

#include "data_math.h"
#include "data_step.h"

// The values pixel_data.h describes, from the orbit where its data is taken, for every number
// type T of the data kernels (plain doubles, vector lanes), as the same operations.
//
// Degree 1 (z + c) has no smooth value of that form: its orbit moves along a straight line by
// c a step, so |z| grows only linearly, log_p is undefined and reaching kDataEscapeRadius would
// take up to kDataEscapeRadius / |c| steps. Its data is taken at the first z outside the disc
// of radius 2, z_m with m = count + 1, and its continuous value is nu = m + s, s in 0 .. 1 the
// share of the last step at which |z|^2, interpolated linearly from z_(m-1) to z_m, reaches 4:
// as a point crosses the edge of a band, s goes to 1 on the one side and to 0 on the other,
// where the count is one more, so that nu is continuous.
template <typename T>
struct DataValues {
    T fraction, phase, deRe, deIm;
};

namespace data_finish {

// x within the range of floats, 0 for a NaN.
template <typename T>
[[gnu::always_inline]] inline T FloatRange(T x) {
    x = x > double(FLT_MAX) ? double(FLT_MAX) + T() : x;
    x = x < -double(FLT_MAX) ? -double(FLT_MAX) + T() : x;
    return x == x ? x : T();
}

}  // namespace data_finish

// The data of an orbit that left the disc of radius 2 at step count + 1, taken at its step m:
// z, its derivative z' (in units of which `pixel` is the size of a pixel), and for degree 1 the
// z before; `arrived` tells where the orbit reached kDataEscapeRadius (see ContinueOrbit).
template <int P, typename T, typename Mask>
[[gnu::always_inline]] inline DataValues<T> EscapedData(const T& count, const T& m, const T& re,
                                                        const T& im, const T& dRe, const T& dIm,
                                                        const T& prevRe, const T& prevIm,
                                                        const Mask& arrived, double pixel) {
    using data_finish::FloatRange;
    const T norm = re * re + im * im;
    const auto valid = arrived & IsFiniteOf(norm);
    const T lnAbs = Log(valid ? norm : kDataEscapeNorm + T()) * 0.5;
    T fraction;
    if constexpr (P == 1) {
        const T prevNorm = prevRe * prevRe + prevIm * prevIm;
        T s = (4.0 - prevNorm) / (norm - prevNorm);
        s = s > 1.0 ? 1.0 + T() : s;
        s = s > 0.0 ? s : T();  // a NaN too
        fraction = s + 1.0;
    } else {
        constexpr double kInvLogRadius = 1.0 / 6.931471805599453;  // 1 / ln 1024
        constexpr double kInvLogP = P == 2   ? 1.0 / 0.6931471805599453
                                    : P == 3 ? 1.0 / 1.0986122886681098
                                    : P == 4 ? 1.0 / 1.3862943611198906
                                    : P == 5 ? 1.0 / 1.6094379124341003
                                    : P == 6 ? 1.0 / 1.791759469228055
                                    : P == 7 ? 1.0 / 1.9459101090932196
                                    : P == 8 ? 1.0 / 2.0794415416798357
                                    : P == 9 ? 1.0 / 2.1972245773362196
                                             : 1.0 / 2.302585092994046;
        fraction = (m + 1.0 - count) - Log(lnAbs * kInvLogRadius) * kInvLogP;
    }
    // z / z' ln|z| / pixel: the estimate |z| ln|z| / |z'| in pixels, in the direction of z / z'.
    const T q = dRe * dRe + dIm * dIm;
    const auto estimated = valid & IsFiniteOf(q) & (q > 0.0);
    const T scale = (lnAbs * (1.0 / pixel)) / (estimated ? q : 1.0 + T());
    const T deRe = FloatRange((re * dRe + im * dIm) * scale);
    const T deIm = FloatRange((im * dRe - re * dIm) * scale);
    return {valid ? fraction : T(), Atan2(im, re), estimated ? deRe : T(), estimated ? deIm : T()};
}

// The data of an orbit that never left the disc, whose last z is (re, im).
template <typename T>
[[gnu::always_inline]] inline DataValues<T> InteriorData(const T& re, const T& im) {
    return {T(), Atan2(im, re), T(), T()};
}
