#include "newton.h"

namespace {

// From a good start the steps settle within a few dozen; far more means they wander.
constexpr int kMaxSteps = 100;
constexpr double kPlaneRadius = 4.0;

}  // namespace

std::optional<CxMp> SettleByNewton(const CxMp& start, FloatExp tolerance, const NewtonStep& step) {
    const mpfr_prec_t bits = std::max(start.Bits(), BitsBelow(tolerance));
    MpArithmetic arithmetic(bits);
    CxMp c = start, delta(bits);
    c.SetBits(bits);
    for (int i = 0; i < kMaxSteps; ++i) {
        step(arithmetic, c, delta);
        if (!delta.IsFinite())
            return std::nullopt;
        arithmetic.Sub(c, c, delta);
        if (FloatExp(kPlaneRadius) < c.Magnitude())
            return std::nullopt;
        if (delta.Magnitude() < tolerance)
            return c;
    }
    return std::nullopt;
}
