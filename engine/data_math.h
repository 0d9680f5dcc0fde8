#pragma once

#include <bit>
#include <cstdint>

// The logarithm and the angle the per-pixel data takes, written once for every number type T the
// data kernels run on: plain doubles and GCC vectors of doubles, whose lanes then perform the
// operations of the plain double one by one, so that both give the same bits. Only additions,
// multiplications, divisions, comparisons and bit operations, all of which round the same in
// every lane; their error is far below the precision of the floats the data is kept in.

// The unsigned integers of T's bits: uint64_t for a double, a vector of them for a vector.
template <typename T>
struct LaneBitsOf {
    typedef uint64_t type __attribute__((vector_size(sizeof(T))));
};
template <>
struct LaneBitsOf<double> {
    using type = uint64_t;
};
template <typename T>
using LaneBits = typename LaneBitsOf<T>::type;

template <typename T>
[[gnu::always_inline]] inline T AbsOf(const T& x) {
    return __builtin_bit_cast(T, __builtin_bit_cast(LaneBits<T>, x) & 0x7FFFFFFFFFFFFFFFull);
}

// Whether x is finite, lane by lane: its exponent is not all ones.
template <typename T>
[[gnu::always_inline]] inline auto IsFiniteOf(const T& x) {
    return (__builtin_bit_cast(LaneBits<T>, x) & 0x7FF0000000000000ull) != 0x7FF0000000000000ull;
}

// The natural logarithm of a positive, normal, finite x.
template <typename T>
[[gnu::always_inline]] inline T Log(const T& x) {
    const LaneBits<T> bits = __builtin_bit_cast(LaneBits<T>, x);
    // x = 2^e m with m in [1, 2), e formed exactly as the difference of two doubles.
    T e = __builtin_bit_cast(T, (bits >> 52) | 0x4330000000000000ull) - (0x1p52 + 1023.0);
    T m = __builtin_bit_cast(T, (bits & 0x000FFFFFFFFFFFFFull) | 0x3FF0000000000000ull);
    // m in [sqrt(1/2), sqrt(2)), where ln m = 2 atanh(s), s = (m - 1) / (m + 1), |s| < 0.1716.
    const auto high = m > 1.4142135623730951;
    m = high ? m * 0.5 : m;
    e = high ? e + 1.0 : e;
    const T s = (m - 1.0) / (m + 1.0);
    const T s2 = s * s;
    // The series of atanh to s^15: the next term is below 1e-14 of the sum.
    T series = s2 * (1.0 / 15.0) + 1.0 / 13.0;
    series = series * s2 + 1.0 / 11.0;
    series = series * s2 + 1.0 / 9.0;
    series = series * s2 + 1.0 / 7.0;
    series = series * s2 + 1.0 / 5.0;
    series = series * s2 + 1.0 / 3.0;
    series = series * s2 + 1.0;
    return e * 0.6931471805599453 + (s + s) * series;
}

// The angle of (x, y), -pi .. pi; 0 where either is not finite or both are 0.
template <typename T>
[[gnu::always_inline]] inline T Atan2(const T& y, const T& x) {
    constexpr double kPi = 3.141592653589793;
    const T ax = AbsOf(x), ay = AbsOf(y);
    const auto yMore = ay > ax;
    const T hi = yMore ? ay : ax, lo = yMore ? ax : ay;
    // atan(lo / hi), from pi / 4 + atan((lo - hi) / (lo + hi)) above tan(pi / 8), so that
    // the series runs on |u| <= tan(pi / 8).
    const auto above = lo > hi * 0.41421356237309503;
    const T u = (above ? lo - hi : lo) / (above ? lo + hi : hi);
    const T u2 = u * u;
    // The series of atan to u^25: the next term is below 1e-11 of the sum.
    T series = u2 * (1.0 / 25.0) - 1.0 / 23.0;
    series = series * u2 + 1.0 / 21.0;
    series = series * u2 - 1.0 / 19.0;
    series = series * u2 + 1.0 / 17.0;
    series = series * u2 - 1.0 / 15.0;
    series = series * u2 + 1.0 / 13.0;
    series = series * u2 - 1.0 / 11.0;
    series = series * u2 + 1.0 / 9.0;
    series = series * u2 - 1.0 / 7.0;
    series = series * u2 + 1.0 / 5.0;
    series = series * u2 - 1.0 / 3.0;
    series = series * u2 + 1.0;
    T angle = (above ? kPi / 4 + T() : T()) + u * series;
    angle = yMore ? kPi / 2 - angle : angle;
    angle = x < 0.0 ? kPi - angle : angle;
    angle = y < 0.0 ? -angle : angle;
    const auto defined = IsFiniteOf(x) & IsFiniteOf(y) & (hi > 0.0);
    return defined ? angle : T();
}
