#pragma once

#include <algorithm>

#include "floatexp.h"

// A complex number over double or FloatExp, for the small differences of perturbation.
template <typename T>
struct Cx {
    T re{};
    T im{};
};

using CxD = Cx<double>;

template <typename T>
inline Cx<T> operator+(const Cx<T>& a, const Cx<T>& b) {
    return {a.re + b.re, a.im + b.im};
}
template <typename T>
inline Cx<T> operator-(const Cx<T>& a, const Cx<T>& b) {
    return {a.re - b.re, a.im - b.im};
}
template <typename T>
inline Cx<T> operator*(const Cx<T>& a, const Cx<T>& b) {
    return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}
template <typename T>
inline Cx<T> operator*(const Cx<T>& a, double s) {
    return {a.re * T(s), a.im * T(s)};
}
template <typename T>
inline T Norm(const Cx<T>& a) {
    return a.re * a.re + a.im * a.im;
}
// max(|re|, |im|): no squares, so it cannot underflow where the number itself does not.
template <typename T>
inline T MaxAbs(const Cx<T>& a) {
    const T r = Abs(a.re), i = Abs(a.im);
    return r < i ? i : r;
}

template <typename T>
inline Cx<T> Widen(const CxD& z) {
    return {T(z.re), T(z.im)};
}
template <typename T>
inline CxD Narrow(const Cx<T>& z) {
    return {ToDouble(z.re), ToDouble(z.im)};
}
