#include "misiurewicz.h"

#include "newton.h"

namespace {

// A point w(j) of the orbit of the critical value, w(0) = c, w(j+1) = w(j)^exponent + c, and
// its derivative by c.
struct CriticalPoint {
    CxMp w, dw;

    explicit CriticalPoint(mpfr_prec_t bits) : w(bits), dw(bits) {}
    void Start(const CxMp& c) {
        mpfr_set(w.re.get(), c.re.get(), MPFR_RNDN);
        mpfr_set(w.im.get(), c.im.get(), MPFR_RNDN);
        mpfr_set_ui(dw.re.get(), 1, MPFR_RNDN);
        mpfr_set_zero(dw.im.get(), 1);
    }
    void Next(MpArithmetic& arithmetic, const CxMp& c, uint32_t exponent, CxMp& below,
              CxMp& power) {
        arithmetic.Powers(below, power, w, exponent);
        arithmetic.NextDerivative(dw, below, dw, exponent);
        arithmetic.Add(w, power, c);
    }
};

// (b.w - a.w)' / (b.w - a.w): the logarithmic derivative of a difference of two points.
void LogDerivative(MpArithmetic& arithmetic, const CriticalPoint& a, const CriticalPoint& b,
                   CxMp& out, CxMp& scratch) {
    arithmetic.Sub(scratch, b.w, a.w);
    arithmetic.Sub(out, b.dw, a.dw);
    arithmetic.Div(out, out, scratch);
}

}  // namespace

std::optional<CxMp> MisiurewiczByNewton(const CxMp& start, uint32_t preperiod, uint32_t period,
                                        uint32_t exponent, FloatExp reach, FloatExp tolerance) {
    if (exponent < 2 || preperiod < 1 || period < 1)
        return std::nullopt;
    const mpfr_prec_t bits = std::max(start.Bits(), BitsBelow(tolerance));
    // Two points walk the orbit `period` steps apart, and the preperiod's point is kept for
    // the smaller periods: no orbit is kept whole, whatever its length.
    CriticalPoint lead(bits), lag(bits), landing(bits);
    CxMp below(bits), power(bits), sum(bits), term(bits), scratch(bits), one(bits);
    mpfr_set_ui(one.re.get(), 1, MPFR_RNDN);
    const auto step = [&](MpArithmetic& arithmetic, const CxMp& c, CxMp& out) {
        // The quotient's logarithmic derivative is the numerator's less the divisors'; the
        // step is its reciprocal.
        mpfr_set_zero(sum.re.get(), 1), mpfr_set_zero(sum.im.get(), 1);
        lead.Start(c);
        lag.Start(c);
        for (uint32_t j = 0;; ++j) {
            // lead is w(j), lag w(j - period) once j reaches the period.
            if (j == preperiod)
                landing = lead;
            const uint32_t m = j - preperiod;
            if (j > preperiod && m < period && period % m == 0) {
                LogDerivative(arithmetic, landing, lead, term, scratch);
                arithmetic.Sub(sum, sum, term);
            }
            if (j == preperiod + period)
                break;
            if (j >= period) {
                LogDerivative(arithmetic, lag, lead, term, scratch);
                arithmetic.Sub(sum, sum, term);
                lag.Next(arithmetic, c, exponent, below, power);
            }
            lead.Next(arithmetic, c, exponent, below, power);
        }
        if (lead.w == lag.w) {
            // On the point itself, to the last bit (i for z^2 + c is exact in any precision).
            mpfr_set_zero(out.re.get(), 1), mpfr_set_zero(out.im.get(), 1);
            return;
        }
        LogDerivative(arithmetic, lag, lead, term, scratch);
        arithmetic.Add(sum, sum, term);
        arithmetic.Div(out, one, sum);
    };
    return SettleByNewton(start, reach, tolerance, step);
}

std::optional<CxMp> FindMisiurewiczInView(const DeepView& view, const CxMp& c, uint32_t preperiod,
                                          uint32_t period) {
    const FloatExp pixel = HalfPixel(view) * FloatExp(2.0);
    return MisiurewiczByNewton(c, preperiod, period, view.exponent, view.extent * FloatExp(0.5),
                               pixel * pixel);
}
