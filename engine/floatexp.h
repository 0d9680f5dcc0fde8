#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

// A real number m x 2^e with a double mantissa (0, or 0.5 <= |m| < 1) and an exponent of its
// own, so that pixel sizes and orbit differences far below the smallest double (about
// 1e-308) keep their 53 bits. Operations round like the double operations they are made of.
class FloatExp {
  public:
    constexpr FloatExp() = default;
    FloatExp(double d) { *this = Make(d, 0); }  // NOLINT: doubles convert freely

    // m x 2^e for any double m (normalised here).
    static FloatExp Make(double m, int64_t e) {
        FloatExp r;
        if (m == 0.0 || !std::isfinite(m)) {
            r.m_ = m;
            return r;
        }
        int shift = 0;
        r.m_ = std::frexp(m, &shift);
        r.e_ = e + shift;
        return r;
    }
    // 2^x for any real x, also far outside the range of doubles.
    static FloatExp Exp2(double x) {
        const double whole = std::floor(x);
        return Make(std::exp2(x - whole), int64_t(whole));
    }

    double Mantissa() const { return m_; }
    int64_t Exponent() const { return e_; }
    bool IsZero() const { return m_ == 0.0; }

    // The nearest double: 0 below the smallest subnormal, infinity above the largest double.
    double ToDouble() const {
        if (m_ == 0.0)
            return m_;
        return std::ldexp(m_, int(std::clamp<int64_t>(e_, -4000, 4000)));
    }
    // log2 of the magnitude; -infinity for 0.
    double Log2() const { return std::log2(std::fabs(m_)) + double(e_); }

    FloatExp operator-() const {
        FloatExp r = *this;
        r.m_ = -m_;
        return r;
    }
    friend FloatExp operator*(FloatExp a, FloatExp b) { return Make(a.m_ * b.m_, a.e_ + b.e_); }
    friend FloatExp operator/(FloatExp a, FloatExp b) { return Make(a.m_ / b.m_, a.e_ - b.e_); }
    friend FloatExp operator+(FloatExp a, FloatExp b) {
        if (a.m_ == 0.0)
            return b;
        if (b.m_ == 0.0)
            return a;
        if (a.e_ < b.e_)
            std::swap(a, b);
        const int64_t d = a.e_ - b.e_;
        if (d > 60)  // b is below half an ulp of a
            return a;
        return Make(a.m_ + std::ldexp(b.m_, -int(d)), a.e_);
    }
    friend FloatExp operator-(FloatExp a, FloatExp b) { return a + (-b); }
    FloatExp& operator+=(FloatExp b) { return *this = *this + b; }
    FloatExp& operator*=(FloatExp b) { return *this = *this * b; }

    friend bool operator<(FloatExp a, FloatExp b) { return (a - b).m_ < 0.0; }
    friend bool operator>(FloatExp a, FloatExp b) { return b < a; }
    friend bool operator>=(FloatExp a, FloatExp b) { return (a - b).m_ >= 0.0; }

  private:
    double m_ = 0.0;
    int64_t e_ = 0;
};

inline FloatExp Abs(FloatExp x) {
    return x < FloatExp() ? -x : x;
}
inline double Abs(double x) {
    return std::fabs(x);
}
inline FloatExp Sqrt(FloatExp x) {
    if (x.IsZero())
        return x;
    // An even exponent halves exactly.
    const int64_t e = x.Exponent();
    const int64_t odd = e & 1;
    return FloatExp::Make(std::sqrt(std::ldexp(x.Mantissa(), int(odd))), (e - odd) / 2);
}
inline double Sqrt(double x) {
    return std::sqrt(x);
}
inline double ToDouble(FloatExp x) {
    return x.ToDouble();
}
inline double ToDouble(double x) {
    return x;
}
