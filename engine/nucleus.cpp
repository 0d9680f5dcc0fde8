/*
 * Searches for a minibrot near a point and turns it into a view. Discs around the point, carried
 * along its orbit with the derivative in FloatExp, propose periods; Newton's method tries each
 * proposal in multiprecision; the size formula then measures the result and so decides whether a
 * finer Newton run follows. A period that does not settle just moves the search on to the next.
 */
#include "nucleus.h"

#include <algorithm>

#include "newton.h"

namespace {

// Norm is the squared magnitude, so 1 / x is the conjugate divided by it; x must not be zero.
Cx<FloatExp> Reciprocal(const Cx<FloatExp>& x) {
    const FloatExp norm = Norm(x);
    return {x.re / norm, -x.im / norm};
}

}  // namespace

std::vector<uint32_t> BallPeriods(const CxMp& c, FloatExp radius, FloatExp finest,
                                  uint32_t exponent, uint32_t limit) {
    std::vector<FloatExp> radii;
    // Testing for an empty list lets the first radius in even when it is below finest. Radius 1
    // with finest 0.2 gives 1, 0.5 and 0.25; finest must be positive for the halving to pass it.
    for (FloatExp r = radius; radii.empty() || !(r < finest); r = r * FloatExp(0.5))
        radii.push_back(r);
    // The step at which each disc first holds 0; 0 while it has not, kEscaped once it
    // cannot.
    constexpr uint32_t kEscaped = ~0u;
    std::vector<uint32_t> periods(radii.size(), 0);
    size_t open = radii.size();
    CxMp z = c, below(c.Bits()), power(c.Bits());
    Cx<FloatExp> dz{1.0, 0.0};
    MpArithmetic arithmetic(c.Bits());
    for (uint32_t n = 1; n <= limit && open > 0; ++n) {
        const FloatExp a = z.Magnitude(), slope = Sqrt(Norm(dz));
        for (size_t k = 0; k < radii.size(); ++k) {
            if (periods[k] != 0)
                continue;
            // For c = -1, exponent 2 and radius 0.1, step 1 has a = 1 and reach 0.1, so the disc
            // stays open; then z = 0 and dz = -1, and step 2 records period 2.
            const FloatExp reach = slope * radii[k];
            if (!(reach < a))
                periods[k] = n;
            else if (a - reach > FloatExp(2.0))
                periods[k] = kEscaped;
            else
                continue;
            --open;
        }
        arithmetic.Powers(below, power, z, exponent);
        dz = below.ToFloatExp() * dz * double(exponent) + Cx<FloatExp>{1.0, 0.0};
        arithmetic.Add(z, power, c);
    }
    // Larger discs find their period first: from the smallest out the periods fall.
    std::vector<uint32_t> found;
    // Equal periods lie next to each other, so comparing with the last one found drops duplicates:
    // 1, 3, 3, kEscaped gives 3, 1.
    for (size_t k = periods.size(); k-- > 0;) {
        const uint32_t period = periods[k];
        if (period != 0 && period != kEscaped && (found.empty() || found.back() != period))
            found.push_back(period);
    }
    return found;
}

std::optional<CxMp> NucleusByNewton(const CxMp& start, uint32_t period, uint32_t exponent,
                                    FloatExp reach, FloatExp tolerance) {
    const mpfr_prec_t bits = std::max(start.Bits(), BitsBelow(tolerance));
    CxMp z(bits), dz(bits), below(bits), power(bits);
    return SettleByNewton(start, reach, tolerance,
                          [&](MpArithmetic& arithmetic, const CxMp& c, CxMp& step) {
                              // The scratch numbers outlive each call, so every step must restart
                              // the orbit at 0. With period 2, exponent 2 and c = -0.9, the loop
                              // ends at z = -0.09 and dz = -0.8; the step 0.1125 moves c to
                              // -1.0125, close to the nucleus -1.
                              mpfr_set_zero(z.re.get(), 1), mpfr_set_zero(z.im.get(), 1);
                              mpfr_set_zero(dz.re.get(), 1), mpfr_set_zero(dz.im.get(), 1);
                              for (uint32_t j = 0; j < period; ++j) {
                                  arithmetic.Powers(below, power, z, exponent);
                                  arithmetic.NextDerivative(dz, below, dz, exponent);
                                  arithmetic.Add(z, power, c);
                              }
                              arithmetic.Div(step, z, dz);
                          });
}

FloatExp MinibrotSize(const CxMp& nucleus, uint32_t period, uint32_t exponent) {
    MpArithmetic arithmetic(nucleus.Bits());
    CxMp z = nucleus, below(nucleus.Bits()), power(nucleus.Bits());
    Cx<FloatExp> product{1.0, 0.0}, sum{1.0, 0.0};
    for (uint32_t j = 1; j < period; ++j) {
        arithmetic.Powers(below, power, z, exponent);
        product = product * below.ToFloatExp() * double(exponent);
        sum = sum + Reciprocal(product);
        arithmetic.Add(z, power, nucleus);
    }
    const double d = double(exponent);
    // Half the log of the squared norm is the log of |L|, so the fractional power becomes a
    // product. For nucleus -1, period 2, exponent 2: L = -2, sum = 0.5, scale = 4, size = 0.5.
    const FloatExp scale = FloatExp::Exp2(0.5 * Norm(product).Log2() * d / (d - 1.0));
    return FloatExp(1.0) / (Sqrt(Norm(sum)) * scale);
}

std::optional<Minibrot> FindMinibrot(const CxMp& c, FloatExp radius, FloatExp pixel,
                                     uint32_t exponent, uint32_t limit) {
    if (exponent < 2)
        return std::nullopt;
    for (const uint32_t period : BallPeriods(c, radius, pixel, exponent, limit)) {
        std::optional<CxMp> nucleus = NucleusByNewton(c, period, exponent, radius, pixel * pixel);
        if (!nucleus)
            continue;
        Minibrot found{*nucleus, period, MinibrotSize(*nucleus, period, exponent)};
        // The minibrot's own views need its nucleus far below their pixels, a fraction of
        // its size: a step or two more from here.
        const FloatExp finer = found.size * FloatExp(1.0 / 65536);
        if (finer < pixel) {
            // This run starts from the nucleus already found, so radius is now measured from
            // there, not from c. The size is not computed again.
            nucleus = NucleusByNewton(found.nucleus, period, exponent, radius, finer * finer);
            if (!nucleus)
                continue;
            found.nucleus = *nucleus;
        }
        return found;
    }
    return std::nullopt;
}

std::optional<Minibrot> FindMinibrotInView(const DeepView& view, const CxMp& c, uint32_t limit) {
    const FloatExp pixel = HalfPixel(view) * FloatExp(2.0);
    return FindMinibrot(c, view.extent * FloatExp(0.5), pixel, view.exponent, limit);
}

DeepView MinibrotView(const DeepView& view, const Minibrot& minibrot) {
    DeepView there = view;
    there.centreRe = minibrot.nucleus.re;
    there.centreIm = minibrot.nucleus.im;
    // Set before the bits are worked out, since they depend on the new extent.
    there.extent = minibrot.size * FloatExp(4.0);
    // The nucleus was found to far more bits than a view of it needs.
    const mpfr_prec_t bits = DeepPrecisionBits(there.extent, there.width, there.height);
    there.centreRe.SetBits(bits);
    there.centreIm.SetBits(bits);
    FitPrecision(there);
    return there;
}
