#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "cx_mp.h"
#include "deep_view.h"
#include "floatexp.h"

// Minibrots of the Mandelbrot set of z^exponent + c, exponent 2 .. 10: the small copies of
// the whole set. Each lies around its nucleus, the parameter c whose critical orbit
// z(0) = 0, z(j+1) = z(j)^exponent + c comes back to 0 after `period` steps.
struct Minibrot {
    CxMp nucleus;
    uint32_t period = 0;
    // The minibrot's scale: near the nucleus the set looks like the whole set shrunk by this
    // factor (and turned), so a view 4 x size wide shows it as the first view shows the set.
    FloatExp size;
};

// The periods the ball method finds around c, smallest disc first, each once. A disc of
// radius r is carried to first order, its orbit's points as discs of radius |dz/dc| r around
// the orbit of c, until one holds 0 (a nucleus of that period is near: Newton's first step
// from c is shorter than r) or lies beyond 2 (the disc's orbits escape). The discs of radius,
// radius / 2, radius / 4 ... down to finest (at least one) are carried together, up to limit
// steps.
std::vector<uint32_t> BallPeriods(const CxMp& c, FloatExp radius, FloatExp finest,
                                  uint32_t exponent, uint32_t limit);

// Newton's method on z(period) = 0 from start, within reach and to tolerance as
// SettleByNewton goes.
std::optional<CxMp> NucleusByNewton(const CxMp& start, uint32_t period, uint32_t exponent,
                                    FloatExp reach, FloatExp tolerance);

// The size of the minibrot of that nucleus: 1 / (|b| |L|^(d / (d - 1))), d the exponent,
// where L is the product of the derivatives d z^(d - 1) along the cycle's points z(1) ..
// z(period - 1), and b = 1 + the sum of 1 / L(j) over the partial products L(j) of its first
// j factors. (Near the nucleus z(period) is about L z^d + b L (c - nucleus): scaling z by
// L^(-1 / (d - 1)) turns it into the first step of the whole set.)
FloatExp MinibrotSize(const CxMp& nucleus, uint32_t period, uint32_t exponent);

// The minibrot nearest to c within radius, of a period up to limit: the ball method's
// periods from the smallest disc out, each tried by Newton's method from c, within radius,
// until one settles. Newton's steps go on until they are below the square of the finer of pixel
// and 1/65536 of the minibrot's size. Nothing for an exponent below 2.
std::optional<Minibrot> FindMinibrot(const CxMp& c, FloatExp radius, FloatExp pixel,
                                     uint32_t exponent, uint32_t limit);

// The minibrot nearest to pixel point c of view (a Mandelbrot set), within half the view's
// real extent and down to a disc of a pixel, of a period up to limit.
std::optional<Minibrot> FindMinibrotInView(const DeepView& view, const CxMp& c, uint32_t limit);
// view centred on the minibrot's nucleus, 4 x its size wide, its centre in the bits that
// depth needs.
DeepView MinibrotView(const DeepView& view, const Minibrot& minibrot);
