#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "deep_complex.h"
#include "mp_real.h"

// The orbit Z(0) = start, Z(n+1) = Z(n)^exponent + c, iterated in `bits` bits and kept as
// doubles: Z(0) .. Z(N), N the first index with |Z(N)|^2 >= 4, or maxIter when none escapes.
// The stop flag is read every few hundred steps; returns false, with an incomplete orbit,
// when it was set.
bool ComputeReferenceOrbit(const MpReal& startRe, const MpReal& startIm, const MpReal& cRe,
                           const MpReal& cIm, uint32_t exponent, uint32_t maxIter, mpfr_prec_t bits,
                           const std::atomic<bool>& stop, std::vector<CxD>& orbit);
