/*
 * Wraps one MPFR number with value semantics and converts it to and from decimal text, doubles and
 * FloatExp. Each constructor initialises the number and the destructor clears it, so every object,
 * even a moved-from one, owns a valid number. Copying takes over the source's precision, while
 * Parse and Set round into the precision the object already has.
 */
#include "mp_real.h"

#include <algorithm>
#include <cstdio>

MpReal::MpReal(mpfr_prec_t bits) {
    mpfr_init2(m_value, bits);
    mpfr_set_zero(m_value, 1);
}

MpReal::MpReal(double value, mpfr_prec_t bits) {
    mpfr_init2(m_value, bits);
    mpfr_set_d(m_value, value, MPFR_RNDN);
}

MpReal::MpReal(const MpReal& other) {
    mpfr_init2(m_value, other.Bits());
    mpfr_set(m_value, other.m_value, MPFR_RNDN);
}

MpReal::MpReal(MpReal&& other) noexcept {
    // The swap needs an initialised number on both sides; the source is left with this minimal
    // one, which can still be destroyed or assigned to.
    mpfr_init2(m_value, MPFR_PREC_MIN);
    mpfr_swap(m_value, other.m_value);
}

MpReal& MpReal::operator=(const MpReal& other) {
    // Setting the precision discards the value, so self-assignment would lose the number without
    // this test.
    if (this != &other) {
        mpfr_set_prec(m_value, other.Bits());
        mpfr_set(m_value, other.m_value, MPFR_RNDN);
    }
    return *this;
}

MpReal& MpReal::operator=(MpReal&& other) noexcept {
    // Precision travels with the value, and the source keeps the old number of this object until
    // it is destroyed or reassigned.
    mpfr_swap(m_value, other.m_value);
    return *this;
}

MpReal::~MpReal() {
    mpfr_clear(m_value);
}

void MpReal::SetBits(mpfr_prec_t bits) {
    mpfr_prec_round(m_value, bits, MPFR_RNDN);
}

bool MpReal::Parse(const std::string& text) {
    // Read by hand rather than with mpfr_strtofr, whose decimal point follows the locale.
    size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    std::string digits;
    long exp10 = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch >= '0' && ch <= '9') {
            digits += ch;
            // Subtracts 1 for each digit after the point: "0.75" gives digits "075" and exp10 -2,
            // that is 75 / 10^2.
            exp10 -= point;
        } else if (ch == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits.empty())
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        const bool expNegative = i < text.size() && text[i] == '-';
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            ++i;
        long e = 0;
        const size_t first = i;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            e = std::min(e * 10 + (text[i] - '0'), 1000000000L);
        // An exponent mark needs at least one digit, so "1e" and "1e+" are rejected.
        if (i == first)
            return false;
        exp10 += expNegative ? -e : e;
    }
    if (i != text.size())
        return false;
    // Two roundings at a precision well above the result's, then one to the result's.
    const mpfr_prec_t work = Bits() + 64;
    MpReal value(work), scale(work);
    mpfr_set_str(value.m_value, digits.c_str(), 10, MPFR_RNDN);
    mpfr_ui_pow_ui(scale.m_value, 10, (unsigned long)(exp10 < 0 ? -exp10 : exp10), MPFR_RNDN);
    // Divides by a positive power because negative powers of ten have no exact binary form, which
    // would add an error to the scale.
    if (exp10 < 0)
        mpfr_div(value.m_value, value.m_value, scale.m_value, MPFR_RNDN);
    else
        mpfr_mul(value.m_value, value.m_value, scale.m_value, MPFR_RNDN);
    // Catches a scaling that ended in infinity or NaN; m_value has not been touched yet, so the
    // old value survives.
    if (!mpfr_number_p(value.m_value))
        return false;
    if (negative)
        mpfr_neg(value.m_value, value.m_value, MPFR_RNDN);
    mpfr_set(m_value, value.m_value, MPFR_RNDN);
    return true;
}

std::string MpReal::ToString(int digits) const {
    if (mpfr_zero_p(m_value))
        return "0";
    mpfr_exp_t exp10 = 0;
    // MPFR returns bare digits with the point implied before the first one: -0.75 at two digits
    // gives "-75" and exp10 0. Moving the point behind the first digit lowers the exponent by 1,
    // hence "-7.5e-01".
    char* raw = mpfr_get_str(nullptr, &exp10, 10, size_t(digits), m_value, MPFR_RNDN);
    std::string s(raw);
    mpfr_free_str(raw);
    std::string sign;
    if (s[0] == '-') {
        sign = "-";
        s.erase(0, 1);
    }
    std::string out = sign + s.substr(0, 1);
    if (s.size() > 1) {
        out += '.';
        out.append(s, 1);
    }
    char e[32];
    std::snprintf(e, sizeof e, "e%+03ld", long(exp10 - 1));
    return out + e;
}

FloatExp MpReal::ToFloatExp() const {
    long e = 0;
    // The mantissa and the binary exponent come out separately, so a value far outside the range
    // of doubles is not flushed to 0 or infinity.
    const double m = mpfr_get_d_2exp(&e, m_value, MPFR_RNDN);
    return FloatExp::Make(m, e);
}

void MpReal::Set(FloatExp x) {
    mpfr_set_d(m_value, x.Mantissa(), MPFR_RNDN);
    mpfr_mul_2si(m_value, m_value, long(x.Exponent()), MPFR_RNDN);
}
