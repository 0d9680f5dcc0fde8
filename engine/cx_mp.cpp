/*
 * Complex arithmetic on MPFR numbers for orbits iterated at a chosen precision. Products and
 * quotients are built in four shared scratch numbers, first fitted to the destination's precision,
 * and copied out last. The power and derivative steps are chains of those products, so they share
 * the same scratch state.
 */
#include "cx_mp.h"

#include <algorithm>

mpfr_prec_t BitsBelow(FloatExp tolerance) {
    // A tolerance with exponent -100 gives 64 + 3 + 100 = 167 bits; one with a positive exponent
    // counts as 0 and gives 67.
    const int64_t bits = 64 + 3 - std::min<int64_t>(tolerance.Exponent(), 0);
    return mpfr_prec_t(std::max<int64_t>(bits, 64));
}

MpArithmetic::MpArithmetic(mpfr_prec_t bits) : m_a(bits), m_b(bits), m_c(bits), m_d(bits) {}

void MpArithmetic::Fit(mpfr_prec_t bits) {
    // The four always share one precision, so checking the first is enough.
    if (m_a.Bits() == bits)
        return;
    // mpfr_set_prec discards the value, so Fit has to run before a scratch number is filled.
    for (MpReal* x : {&m_a, &m_b, &m_c, &m_d})
        mpfr_set_prec(x->get(), bits);
}

void MpArithmetic::Add(CxMp& out, const CxMp& a, const CxMp& b) {
    mpfr_add(out.re.get(), a.re.get(), b.re.get(), MPFR_RNDN);
    mpfr_add(out.im.get(), a.im.get(), b.im.get(), MPFR_RNDN);
}

void MpArithmetic::Sub(CxMp& out, const CxMp& a, const CxMp& b) {
    mpfr_sub(out.re.get(), a.re.get(), b.re.get(), MPFR_RNDN);
    mpfr_sub(out.im.get(), a.im.get(), b.im.get(), MPFR_RNDN);
}

void MpArithmetic::Mul(CxMp& out, const CxMp& a, const CxMp& b) {
    Fit(out.Bits());
    // Into the scratch numbers first: out may be a or b.
    mpfr_mul(m_a.get(), a.re.get(), b.re.get(), MPFR_RNDN);
    mpfr_mul(m_c.get(), a.im.get(), b.im.get(), MPFR_RNDN);
    mpfr_sub(m_a.get(), m_a.get(), m_c.get(), MPFR_RNDN);
    mpfr_mul(m_b.get(), a.re.get(), b.im.get(), MPFR_RNDN);
    mpfr_mul(m_c.get(), a.im.get(), b.re.get(), MPFR_RNDN);
    mpfr_add(m_b.get(), m_b.get(), m_c.get(), MPFR_RNDN);
    mpfr_set(out.re.get(), m_a.get(), MPFR_RNDN);
    mpfr_set(out.im.get(), m_b.get(), MPFR_RNDN);
}

void MpArithmetic::Div(CxMp& out, const CxMp& a, const CxMp& b) {
    Fit(out.Bits());
    // a conj(b) / |b|^2.
    mpfr_sqr(m_d.get(), b.re.get(), MPFR_RNDN);
    mpfr_sqr(m_c.get(), b.im.get(), MPFR_RNDN);
    mpfr_add(m_d.get(), m_d.get(), m_c.get(), MPFR_RNDN);
    mpfr_mul(m_a.get(), a.re.get(), b.re.get(), MPFR_RNDN);
    mpfr_mul(m_c.get(), a.im.get(), b.im.get(), MPFR_RNDN);
    mpfr_add(m_a.get(), m_a.get(), m_c.get(), MPFR_RNDN);
    mpfr_mul(m_b.get(), a.im.get(), b.re.get(), MPFR_RNDN);
    mpfr_mul(m_c.get(), a.re.get(), b.im.get(), MPFR_RNDN);
    mpfr_sub(m_b.get(), m_b.get(), m_c.get(), MPFR_RNDN);
    // The operands have been fully read by now, so out may be a or b.
    mpfr_div(out.re.get(), m_a.get(), m_d.get(), MPFR_RNDN);
    mpfr_div(out.im.get(), m_b.get(), m_d.get(), MPFR_RNDN);
}

void MpArithmetic::Powers(CxMp& below, CxMp& power, const CxMp& a, uint32_t exponent) {
    mpfr_set_ui(below.re.get(), 1, MPFR_RNDN);
    mpfr_set_ui(below.im.get(), 0, MPFR_RNDN);
    // For exponent 1 the loop is skipped, leaving below = 1 and power = a; for 3 it gives a^2,
    // then a^3.
    for (uint32_t k = 1; k < exponent; ++k)
        Mul(below, below, a);
    Mul(power, below, a);
}

void MpArithmetic::NextDerivative(CxMp& out, const CxMp& below, const CxMp& d, uint32_t exponent) {
    Mul(out, below, d);
    mpfr_mul_ui(out.re.get(), out.re.get(), exponent, MPFR_RNDN);
    mpfr_mul_ui(out.im.get(), out.im.get(), exponent, MPFR_RNDN);
    // The 1 is the derivative of the added c by itself, hence real part only.
    mpfr_add_ui(out.re.get(), out.re.get(), 1, MPFR_RNDN);
}
