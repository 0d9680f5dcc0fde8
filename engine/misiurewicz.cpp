#include "misiurewicz.h"

#include <vector>

#include "newton.h"

namespace {

// The orbit of the critical value, w(0) = c, w(j+1) = w(j)^exponent + c, and the derivatives
// of its points by c, up to w(steps).
class CriticalOrbit {
  public:
    CriticalOrbit(uint32_t steps, mpfr_prec_t bits)
        : m_w(steps + 1, CxMp(bits)), m_dw(steps + 1, CxMp(bits)), m_below(bits), m_power(bits) {}

    void Iterate(MpArithmetic& arithmetic, const CxMp& c, uint32_t exponent) {
        m_w[0] = c;
        mpfr_set_ui(m_dw[0].re.get(), 1, MPFR_RNDN);
        mpfr_set_zero(m_dw[0].im.get(), 1);
        for (size_t j = 1; j < m_w.size(); ++j) {
            arithmetic.Powers(m_below, m_power, m_w[j - 1], exponent);
            arithmetic.NextDerivative(m_dw[j], m_below, m_dw[j - 1], exponent);
            arithmetic.Add(m_w[j], m_power, c);
        }
    }
    bool Lands(size_t a, size_t b) const { return m_w[a] == m_w[b]; }
    // (w(b) - w(a))' / (w(b) - w(a)): the logarithmic derivative of a difference.
    void LogDerivative(MpArithmetic& arithmetic, size_t a, size_t b, CxMp& out,
                       CxMp& scratch) const {
        arithmetic.Sub(scratch, m_w[b], m_w[a]);
        arithmetic.Sub(out, m_dw[b], m_dw[a]);
        arithmetic.Div(out, out, scratch);
    }

  private:
    std::vector<CxMp> m_w, m_dw;
    CxMp m_below, m_power;
};

}  // namespace

std::optional<CxMp> MisiurewiczByNewton(const CxMp& start, uint32_t preperiod, uint32_t period,
                                        uint32_t exponent, FloatExp tolerance) {
    if (exponent < 2 || preperiod < 1 || period < 1)
        return std::nullopt;
    const mpfr_prec_t bits = std::max(start.Bits(), BitsBelow(tolerance));
    CriticalOrbit orbit(preperiod + period, bits);
    CxMp sum(bits), term(bits), scratch(bits);
    const auto step = [&](MpArithmetic& arithmetic, const CxMp& c, CxMp& out) {
        orbit.Iterate(arithmetic, c, exponent);
        if (orbit.Lands(preperiod, preperiod + period)) {
            // On the point itself, to the last bit (i for z^2 + c is exact in any precision).
            mpfr_set_zero(out.re.get(), 1), mpfr_set_zero(out.im.get(), 1);
            return;
        }
        // The quotient's logarithmic derivative is the numerator's less the divisors'; the
        // step is its reciprocal.
        orbit.LogDerivative(arithmetic, preperiod, preperiod + period, sum, scratch);
        for (uint32_t i = 0; i < preperiod; ++i) {
            orbit.LogDerivative(arithmetic, i, i + period, term, scratch);
            arithmetic.Sub(sum, sum, term);
        }
        for (uint32_t m = 1; m < period; ++m) {
            if (period % m != 0)
                continue;
            orbit.LogDerivative(arithmetic, preperiod, preperiod + m, term, scratch);
            arithmetic.Sub(sum, sum, term);
        }
        CxMp one(bits);
        mpfr_set_ui(one.re.get(), 1, MPFR_RNDN);
        arithmetic.Div(out, one, sum);
    };
    return SettleByNewton(start, tolerance, step);
}

std::optional<CxMp> FindMisiurewiczInView(const DeepView& view, const CxMp& c, uint32_t preperiod,
                                          uint32_t period) {
    const FloatExp pixel = HalfPixel(view) * FloatExp(2.0);
    return MisiurewiczByNewton(c, preperiod, period, view.exponent, pixel * pixel);
}
