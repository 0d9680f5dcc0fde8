#pragma once

#include <mpfr.h>

#include <string>

#include "floatexp.h"

// An MPFR number as a value: copies are deep, and a copy keeps the precision of its source.
class MpReal {
  public:
    explicit MpReal(mpfr_prec_t bits = 64);
    MpReal(double value, mpfr_prec_t bits);
    MpReal(const MpReal& other);
    MpReal(MpReal&& other) noexcept;
    MpReal& operator=(const MpReal& other);
    MpReal& operator=(MpReal&& other) noexcept;
    ~MpReal();

    mpfr_ptr get() { return m_value; }
    mpfr_srcptr get() const { return m_value; }
    mpfr_prec_t Bits() const { return mpfr_get_prec(m_value); }
    // Rounds the value to the new precision (exact when it grows).
    void SetBits(mpfr_prec_t bits);

    // A decimal number of any length (for example "-0.75", "1.5e-300"); false, leaving the
    // value unchanged, when the whole text is not one number.
    bool Parse(const std::string& text);
    // Scientific notation with `digits` significant digits, in the C locale ("-7.5e-01").
    std::string ToString(int digits) const;
    double ToDouble() const { return mpfr_get_d(m_value, MPFR_RNDN); }
    FloatExp ToFloatExp() const;
    void Set(FloatExp x);

    bool operator==(const MpReal& other) const { return mpfr_equal_p(m_value, other.m_value); }

  private:
    mpfr_t m_value;
};
