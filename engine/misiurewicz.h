#pragma once

#include <cstdint>
#include <optional>

#include "cx_mp.h"
#include "deep_view.h"
#include "floatexp.h"

// Misiurewicz points of the Mandelbrot set of z^exponent + c, exponent 2 .. 10: parameters
// whose critical value c falls, after `preperiod` steps of f(z) = z^exponent + c, on a cycle
// of `period` steps, and no sooner: f^(preperiod + period)(c) = f^preperiod(c). For z^2 + c,
// c = i goes i, i - 1, -i, i - 1 ...: preperiod 1, period 2; c = -2 goes -2, 2, 2 ...:
// preperiod 1, period 1.

// Newton's method, within reach and to tolerance as SettleByNewton goes, on f^(k+n)(c) - f^k(c)
// divided by the same difference for each smaller preperiod (f^(i+n)(c) - f^i(c), i < k) and for
// each smaller period dividing n (f^(k+m)(c) - f^k(c)): the points of those are roots of the first
// difference too, which the steps would otherwise settle on. Preperiod and period at least 1;
// nothing for an exponent below 2.
std::optional<CxMp> MisiurewiczByNewton(const CxMp& start, uint32_t preperiod, uint32_t period,
                                        uint32_t exponent, FloatExp reach, FloatExp tolerance);

// The Misiurewicz point that Newton's method finds from pixel point c of view (a Mandelbrot
// set), within half the view's real extent, to the square of the view's pixel size.
std::optional<CxMp> FindMisiurewiczInView(const DeepView& view, const CxMp& c, uint32_t preperiod,
                                          uint32_t period);
