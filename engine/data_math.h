#pragma once

#include <bit>
#include <cstddef>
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

// Both conditions, lane by lane for masks of lanes, plainly for a single value's.
template <typename M>
[[gnu::always_inline]] inline M BothOf(const M& a, const M& b) {
    return a & b;
}
[[gnu::always_inline]] inline bool BothOf(bool a, bool b) {
    return a && b;
}

// c[0] + c[1] x + ... + c[N - 1] x^(N - 1) by Estrin's scheme: pairs of terms side by side,
// then pairs of pairs, so that few of its operations wait for one another.
template <size_t N, typename T>
[[gnu::always_inline]] inline T Polynomial(const T& x, const double* c) {
    if constexpr (N == 1) {
        return c[0] + T();
    } else if constexpr (N == 2) {
        return x * c[1] + c[0];
    } else {
        constexpr size_t kHalf = std::bit_floor(N - 1);
        T power = x;  // x^kHalf
        for (size_t k = 1; k < kHalf; k *= 2)
            power = power * power;
        return Polynomial<kHalf>(x, c) + Polynomial<N - kHalf>(x, c + kHalf) * power;
    }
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
    // atanh(s) / s as a polynomial in s^2, fitted by least squares on the range: within 5e-12.
    static constexpr double kFit[] = {1.0000000000039737, 0.33333332642295777, 0.20000189532458168,
                                      0.14267666229956735, 0.11805924514159467};
    return e * 0.6931471805599453 + (s + s) * Polynomial<5>(s * s, kFit);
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
    // atan(u) / u as a polynomial in u^2, fitted by least squares on the range: within 4e-11.
    static constexpr double kFit[] = {
        0.999999999994496,  -0.33333332747890887, 0.1999992685965509,  -0.14282635800392765,
        0.1105206523438458, -0.08515374429590652, 0.048210800262634565};
    T angle = (above ? kPi / 4 + T() : T()) + u * Polynomial<7>(u * u, kFit);
    angle = yMore ? kPi / 2 - angle : angle;
    angle = x < 0.0 ? kPi - angle : angle;
    angle = y < 0.0 ? -angle : angle;
    const auto defined = BothOf(BothOf(IsFiniteOf(x), IsFiniteOf(y)), hi > 0.0);
    return defined ? angle : T();
}
