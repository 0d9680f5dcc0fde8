/*
 * Tests the colour gradients from the bottom up: conversion between packed sRGB pixels and OKLab,
 * sampling a gradient at a position, the table of samples taken in advance, and the built-in
 * gradients. Later tests lean on what earlier ones establish, since they read lightness back
 * through SrgbToOkLab and compare table entries with SampleGradient. Results pass through 8-bit
 * channels, so lightness is compared within a tolerance, while pixels are compared exactly.
 */
#include "gradient.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Pixels are packed as 0xRRGGBB. Nothing is masked here, so a stray bit above the red byte makes
// the result exceed 255 and fails the comparisons.
uint32_t Red(uint32_t c) {
    return c >> 16;
}
uint32_t Green(uint32_t c) {
    return (c >> 8) & 0xFF;
}
uint32_t Blue(uint32_t c) {
    return c & 0xFF;
}

// Black has lightness 0 and white 1, so the lightness expected at position u is u itself.
Gradient BlackToWhite() {
    return Gradient{{{0.0, 0x000000}, {1.0, 0xFFFFFF}}};
}

// The primaries and white as Ottosson's formulas give them, to the digits published with
// them.
TEST(OkLab, PrimariesHaveTheirPublishedValues) {
    struct Case {
        uint32_t pixel;
        OkLab lab;
    };
    for (const Case& c : {Case{0xFF0000, {0.627955, 0.224863, 0.125846}},
                          Case{0x00FF00, {0.866440, -0.233888, 0.179498}},
                          Case{0x0000FF, {0.452014, -0.032457, -0.311528}},
                          Case{0xFFFFFF, {1.0, 0.0, 0.0}}, Case{0x000000, {0.0, 0.0, 0.0}}}) {
        const OkLab lab = SrgbToOkLab(c.pixel);
        EXPECT_NEAR(lab.L, c.lab.L, 1e-4) << std::hex << c.pixel;
        EXPECT_NEAR(lab.a, c.lab.a, 1e-4) << std::hex << c.pixel;
        EXPECT_NEAR(lab.b, c.lab.b, 1e-4) << std::hex << c.pixel;
    }
}

TEST(OkLab, EveryColourComesBackExactly) {
    // The steps keep the loop to 52 x 86 x 37 = 165464 pixels. Red and green reach 255, blue stops
    // at 252.
    for (uint32_t r = 0; r < 256; r += 5) {
        for (uint32_t g = 0; g < 256; g += 3) {
            for (uint32_t b = 0; b < 256; b += 7) {
                const uint32_t pixel = (r << 16) | (g << 8) | b;
                // ASSERT stops at the first mismatch, where EXPECT could print thousands.
                ASSERT_EQ(OkLabToSrgb(SrgbToOkLab(pixel)), pixel) << std::hex << pixel;
            }
        }
    }
}

TEST(OkLab, ColoursOutsideTheGamutAreClamped) {
    EXPECT_EQ(OkLabToSrgb({2.0, 0.0, 0.0}), 0xFFFFFFu);
    EXPECT_EQ(OkLabToSrgb({-1.0, 0.0, 0.0}), 0u);
    const uint32_t c = OkLabToSrgb({0.7, 0.4, 0.0});  // a red beyond sRGB's
    EXPECT_EQ(Red(c), 255u);
}

TEST(OkLab, GreysKeepTheLightness) {
    for (uint32_t pixel : {0x000000u, 0xFFFFFFu, 0xFF0000u, 0x00FF00u, 0x123456u, 0x808080u}) {
        const uint32_t grey = GreyOf(pixel);
        EXPECT_EQ(Red(grey), Green(grey));
        EXPECT_EQ(Green(grey), Blue(grey));
        // A grey has only 256 levels, so its lightness can miss the colour's by part of a level.
        EXPECT_NEAR(SrgbToOkLab(grey).L, SrgbToOkLab(pixel).L, 0.005) << std::hex << pixel;
    }
    EXPECT_EQ(GreyOf(0x808080), 0x808080u);
}

TEST(GradientSampling, StopsEndsAndMiddles) {
    // Two stops share position 0.5, which makes a sharp edge from blue to green instead of a
    // blend.
    const Gradient g{{{0.25, 0xFF0000}, {0.5, 0x0000FF}, {0.5, 0x00FF00}, {0.75, 0xFFFFFF}}};
    EXPECT_EQ(SampleGradient(g, 0.0), 0xFF0000u);  // before the first stop
    EXPECT_EQ(SampleGradient(g, 0.25), 0xFF0000u);
    EXPECT_EQ(SampleGradient(g, 0.5), 0x00FF00u);  // a sharp edge takes the second colour
    EXPECT_EQ(SampleGradient(g, 0.75), 0xFFFFFFu);
    EXPECT_EQ(SampleGradient(g, 1.0), 0xFFFFFFu);  // after the last
    // Just below the edge, nearly the first colour of the pair.
    EXPECT_EQ(SampleGradient(g, 0.5 - 1e-9), 0x0000FFu);
    // Half way in OKLab: lightness 0.5 between black and white.
    const uint32_t middle = SampleGradient(BlackToWhite(), 0.5);
    EXPECT_NEAR(SrgbToOkLab(middle).L, 0.5, 0.003);
    EXPECT_EQ(middle, GreyOf(middle));
    // A single stop colours every position, and a gradient without stops gives black.
    EXPECT_EQ(SampleGradient(Gradient{{{0.3, 0x123456}}}, 0.9), 0x123456u);
    EXPECT_EQ(SampleGradient(Gradient{}, 0.5), 0u);
}

TEST(GradientSampling, LightnessRisesSteadilyFromBlackToWhite) {
    // Below 0.2 the bytes of sRGB are too coarse to tell lightness to 0.003.
    double before = -1.0;
    // Positions 0.2 to 1.0 in steps of 0.05, far wider than the tolerance, so neighbouring samples
    // cannot be confused.
    for (int i = 4; i <= 20; ++i) {
        const double L = SrgbToOkLab(SampleGradient(BlackToWhite(), i / 20.0)).L;
        EXPECT_NEAR(L, i / 20.0, 0.003);
        EXPECT_GT(L, before);
        before = L;
    }
}

TEST(GradientTable, EntriesAreSamplesOfTheGradient) {
    const Gradient g = BuiltInGradients()[2].gradient;
    const GradientTable table(g);
    EXPECT_EQ(table.At(0.0), SampleGradient(g, 0.0));
    EXPECT_EQ(table.At(1.0), SampleGradient(g, 1.0));
    for (int i : {1, 100, 2047, 4000, 4094}) {
        // The position of entry i: the first entry lies at 0 and the last at 1, so there is one
        // interval fewer than entries.
        const double u = double(i) / (kGradientTableSize - 1);
        EXPECT_EQ(table.At(u), SampleGradient(g, u)) << i;
        // The nearest entry.
        EXPECT_EQ(table.At(u + 0.4 / (kGradientTableSize - 1)), SampleGradient(g, u)) << i;
    }
    GradientTable inverted(g);
    // The exclusive or inverts each channel. The untouched table, built from the same gradient,
    // gives the value to compare with.
    inverted.Transform([](uint32_t c) { return 0xFFFFFF ^ c; });
    EXPECT_EQ(inverted.At(0.5), 0xFFFFFF ^ table.At(0.5));
}

TEST(BuiltInGradients, NamedSortedAndSeamless) {
    std::set<std::string> names;
    for (const NamedGradient& named : BuiltInGradients()) {
        names.insert(named.name);
        const std::vector<GradientStop>& stops = named.gradient.stops;
        // Must stop the test here, because front() and back() on an empty vector are undefined.
        ASSERT_GE(stops.size(), 2u) << named.name;
        EXPECT_EQ(stops.front().position, 0.0) << named.name;
        EXPECT_EQ(stops.back().position, 1.0) << named.name;
        // Equal colours at both ends let the gradient repeat without a visible seam.
        EXPECT_EQ(stops.front().colour, stops.back().colour) << named.name;
        // Strictly rising positions also rule out sharp edges in the built-in gradients.
        for (size_t i = 1; i < stops.size(); ++i)
            EXPECT_LT(stops[i - 1].position, stops[i].position) << named.name;
    }
    // A set ignores the order of the list; only the first place is fixed, by the next line.
    EXPECT_EQ(names, (std::set<std::string>{"Classique", "Feu", "Océan", "Aurore", "Glace"}));
    EXPECT_EQ(BuiltInGradients().front().name, "Classique");
    EXPECT_EQ(DefaultGradient(), BuiltInGradients().front().gradient);
}

}  // namespace
