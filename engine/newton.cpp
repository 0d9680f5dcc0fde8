/*
 * Applies a caller's step function to a working copy of the start, reusing one arithmetic object
 * and one delta throughout; the caller supplies the equation, while this loop decides only when to
 * stop.
 */
#include "newton.h"

namespace {

// From a good start the steps settle within a few dozen; more means they wander.
constexpr int kMaxSteps = 64;
constexpr double kPlaneRadius = 4.0;

}  // namespace

std::optional<CxMp> SettleByNewton(const CxMp& start, FloatExp reach, FloatExp tolerance,
                                   const NewtonStep& step) {
    const mpfr_prec_t bits = std::max(start.Bits(), BitsBelow(tolerance));
    MpArithmetic arithmetic(bits);
    CxMp c = start, delta(bits), away(bits);
    c.SetBits(bits);
    for (int i = 0; i < kMaxSteps; ++i) {
        step(arithmetic, c, delta);
        if (!delta.IsFinite())
            return std::nullopt;
        arithmetic.Sub(c, c, delta);
        arithmetic.Sub(away, c, start);
        if (FloatExp(kPlaneRadius) < c.Magnitude() || reach < away.Magnitude())
            return std::nullopt;
        // Tested after c has moved, so the point returned already includes this last small step.
        if (delta.Magnitude() < tolerance)
            return c;
    }
    return std::nullopt;
}
