#pragma once

// One step z <- z^P + c, written once for every number type T the kernels run on (plain
// doubles and vector lanes alike), so that all of them perform the same operations in the
// same order. r2 and i2 hold re^2 and im^2 of the old z; both parts are computed from the
// old values. Constants are plain doubles, which a vector type takes as the same value in
// every lane.
template <int P, typename T>
[[gnu::always_inline]] inline void KernelStep(T& re, T& im, const T& r2, const T& i2, const T& cRe,
                                              const T& cIm) {
    if constexpr (P == 1) {
        re = re + cRe;
        im = im + cIm;
    } else if constexpr (P == 2) {
        T nim = (im * re + im * re) + cIm;
        re = (r2 - i2) + cRe;
        im = nim;
    } else if constexpr (P == 3) {
        T nre = re * (r2 - 3.0 * i2) + cRe;
        im = im * (3.0 * r2 - i2) + cIm;
        re = nre;
    } else if constexpr (P == 4) {
        T nre = (i2 - 6.0 * r2) * i2 + r2 * r2 + cRe;
        im = ((im * (r2 - i2)) * re) * 4.0 + cIm;
        re = nre;
    } else if constexpr (P == 5) {
        T nre = re * (((i2 - (r2 + r2)) * i2) * 5.0 + r2 * r2) + cRe;
        im = im * (((r2 - (i2 + i2)) * r2) * 5.0 + i2 * i2) + cIm;
        re = nre;
    } else if constexpr (P == 6) {
        T nre = (r2 - 15.0 * i2) * (r2 * r2) + (15.0 * r2 - i2) * (i2 * i2) + cRe;
        im = (im * ((r2 * r2) * 6.0 - (i2 * r2) * 20.0 + (i2 * i2) * 6.0)) * re + cIm;
        re = nre;
    } else {
        // Repeated multiplication P = P * w, P - 1 times.
        T pre = re, pim = im;
        for (int k = 1; k < P; ++k) {
            T nre = pre * re - im * pim;
            pim = im * pre + re * pim;
            pre = nre;
        }
        re = pre + cRe;
        im = pim + cIm;
    }
}
