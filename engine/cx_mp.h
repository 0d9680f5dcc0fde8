#pragma once

#include <algorithm>
#include <cstdint>

#include "deep_complex.h"
#include "floatexp.h"
#include "mp_real.h"

// A complex number in full precision, for the orbits that navigation iterates point by point.
struct CxMp {
    MpReal re, im;

    explicit CxMp(mpfr_prec_t bits = 64) : re(bits), im(bits) {}
    CxMp(const MpReal& r, const MpReal& i) : re(r), im(i) {}

    mpfr_prec_t Bits() const { return std::max(re.Bits(), im.Bits()); }
    // Both parts rounded to the new precision (exact when it grows).
    void SetBits(mpfr_prec_t bits) {
        re.SetBits(bits);
        im.SetBits(bits);
    }
    bool operator==(const CxMp& other) const { return re == other.re && im == other.im; }
    bool IsFinite() const { return mpfr_number_p(re.get()) && mpfr_number_p(im.get()); }
    Cx<FloatExp> ToFloatExp() const { return {re.ToFloatExp(), im.ToFloatExp()}; }
    // |x|, to the 53 bits of a FloatExp.
    FloatExp Magnitude() const { return Sqrt(Norm(ToFloatExp())); }
};

// The bits that hold a point of the plane (|x| < 4) to 64 bits below tolerance.
mpfr_prec_t BitsBelow(FloatExp tolerance);

// The operations of those orbits: each result takes the precision of its destination, which
// may be one of the operands. Scratch numbers are kept between calls, so one arithmetic
// serves one thread.
class MpArithmetic {
  public:
    explicit MpArithmetic(mpfr_prec_t bits);

    void Add(CxMp& out, const CxMp& a, const CxMp& b);
    void Sub(CxMp& out, const CxMp& a, const CxMp& b);
    void Mul(CxMp& out, const CxMp& a, const CxMp& b);
    // a / b; infinite or NaN parts when b is 0.
    void Div(CxMp& out, const CxMp& a, const CxMp& b);
    // below = a^(exponent - 1) and power = a^exponent, exponent at least 1; a is neither.
    void Powers(CxMp& below, CxMp& power, const CxMp& a, uint32_t exponent);
    // out = exponent x below x d + 1: the derivative of an orbit's next point, by c, from the
    // derivative d of its point z and below = z^(exponent - 1).
    void NextDerivative(CxMp& out, const CxMp& below, const CxMp& d, uint32_t exponent);

  private:
    // The scratch numbers at the precision of the result.
    void Fit(mpfr_prec_t bits);

    MpReal m_a, m_b, m_c, m_d;
};
