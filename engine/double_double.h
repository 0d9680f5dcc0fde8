#pragma once

// A real number as the unevaluated sum hi + lo of two doubles, |lo| <= half an ulp of hi:
// about 106 bits, for the few pixels whose counts turn on more than doubles hold. The sums and
// products are the error-free transformations of Knuth and Dekker, written without fused
// multiply-adds so that they round alike on every machine.
struct DoubleDouble {
    double hi = 0.0;
    double lo = 0.0;

    DoubleDouble() = default;
    DoubleDouble(double x) : hi(x) {}  // NOLINT: doubles convert freely
    DoubleDouble(double h, double l) : hi(h), lo(l) {}
};

namespace double_double {

inline DoubleDouble TwoSum(double a, double b) {
    const double s = a + b;
    const double v = s - a;
    return {s, (a - (s - v)) + (b - v)};
}

inline DoubleDouble QuickTwoSum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

// a = high + low with the high part's 26 bits.
inline void Split(double a, double& high, double& low) {
    const double t = 134217729.0 * a;  // 2^27 + 1
    high = t - (t - a);
    low = a - high;
}

inline DoubleDouble TwoProduct(double a, double b) {
    double ah, al, bh, bl;
    Split(a, ah, al);
    Split(b, bh, bl);
    const double p = a * b;
    return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

}  // namespace double_double

inline DoubleDouble operator+(DoubleDouble a, DoubleDouble b) {
    const DoubleDouble s = double_double::TwoSum(a.hi, b.hi);
    const DoubleDouble t = double_double::TwoSum(a.lo, b.lo);
    DoubleDouble r = double_double::QuickTwoSum(s.hi, s.lo + t.hi);
    return double_double::QuickTwoSum(r.hi, r.lo + t.lo);
}
inline DoubleDouble operator-(DoubleDouble a) {
    return {-a.hi, -a.lo};
}
inline DoubleDouble operator-(DoubleDouble a, DoubleDouble b) {
    return a + (-b);
}
inline DoubleDouble operator*(DoubleDouble a, DoubleDouble b) {
    const DoubleDouble p = double_double::TwoProduct(a.hi, b.hi);
    return double_double::QuickTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}
inline bool operator<(DoubleDouble a, DoubleDouble b) {
    return a.hi < b.hi || (a.hi == b.hi && a.lo < b.lo);
}
inline bool operator>=(DoubleDouble a, DoubleDouble b) {
    return !(a < b);
}
inline double ToDouble(DoubleDouble x) {
    return x.hi + x.lo;
}
