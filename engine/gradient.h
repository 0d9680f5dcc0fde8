#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "colouring.h"

// A colour in OKLab (Björn Ottosson's perceptual space): lightness L from 0 (black) to 1
// (white), a from green to red, b from blue to yellow.
struct OkLab {
    double L = 0.0;
    double a = 0.0;
    double b = 0.0;
};

// 0x00RRGGBB in sRGB <-> OKLab, through linear light.
OkLab SrgbToOkLab(uint32_t pixel);
// Channels outside the sRGB gamut are clamped; each is rounded to the nearest byte.
uint32_t OkLabToSrgb(const OkLab& lab);
// The grey of the colour's OKLab lightness.
uint32_t GreyOf(uint32_t pixel);

// The gradient's colour at t in 0 .. 1: between two neighbouring stops the colour runs in a
// straight line through OKLab; before the first stop it is the first's colour and after the
// last the last's. Two stops at one position make a sharp edge (t there takes the second).
// A gradient without stops is black.
uint32_t SampleGradient(const Gradient& gradient, double t);

// The gradient sampled at kGradientTableSize evenly spaced positions from 0 to 1 (both
// included), for colouring millions of pixels fast.
inline constexpr int kGradientTableSize = 4096;
class GradientTable {
  public:
    explicit GradientTable(const Gradient& gradient);
    // The entry nearest to u, which must lie in 0 .. 1.
    uint32_t At(double u) const { return m_entries[size_t(u * (kGradientTableSize - 1) + 0.5)]; }
    // Every entry through f (a grey or an inversion, say).
    template <typename F>
    void Transform(F f) {
        for (uint32_t& entry : m_entries)
            entry = f(entry);
    }

  private:
    std::vector<uint32_t> m_entries;
};

// The gradients the program comes with, named for the user.
struct NamedGradient {
    std::string name;  // French, translated where it is shown (Messages::tr)
    Gradient gradient;
};
const std::vector<NamedGradient>& BuiltInGradients();
// The gradient of a colouring that names none: the first built-in one, "Classique".
const Gradient& DefaultGradient();
