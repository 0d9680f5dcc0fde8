/*
 * Checks the text form of a Colouring, one key=value per line with one stop line per gradient
 * colour, in both directions. ParseColouringText returns an empty string on success and a French
 * message otherwise, and replaces its output only when the whole text is right.
 */
#include "colouring_text.h"

#include <gtest/gtest.h>

#include "gradient.h"

namespace {

// Every field differs from its default, so one that is lost on the way shows up.
Colouring Sample() {
    Colouring c;
    c.method = ColourMethod::kHistogram;
    c.gradient = Gradient{{{0.0, 0x0A0B0C}, {0.1 + 0.2, 0xFFEEDD}, {1.0, 0x000001}}};
    c.densityUnit = DensityUnit::kPerIteration;
    c.density = -0.125;
    c.offset = 1.0 / 3;
    c.mirror = true;
    c.shading = true;
    c.lightAngle = 1e-300;
    c.lightStrength = 1.0;
    c.interior = InteriorColour::kPhase;
    return c;
}

TEST(ColouringText, WrittenAsDocumented) {
    // Numbers have the digits needed to give the same double back: 0.1 + 0.2 takes seventeen, 1.0
    // is just 1. Colours are six upper-case hexadecimal digits.
    EXPECT_EQ(ColouringText(Sample()),
              "method=histogram\ndensity-unit=iteration\ndensity=-0.125\n"
              "offset=0.3333333333333333\nmirror=1\nshading=1\nlight-angle=1e-300\n"
              "light-strength=1\ninterior=phase\nstop=0 0A0B0C\nstop=0.30000000000000004 FFEEDD\n"
              "stop=1 000001\n");
    EXPECT_EQ(ColouringText(Colouring{}),
              "method=palette\ndensity-unit=log-iteration\ndensity=1\noffset=0\nmirror=0\n"
              "shading=0\nlight-angle=45\nlight-strength=0.5\ninterior=infinite\n");
}

TEST(ColouringText, ReadsBackEveryColouring) {
    std::vector<Colouring> colourings = {Sample(), Colouring{}};
    for (const NamedGradient& named : BuiltInGradients()) {
        Colouring c;
        c.method = ColourMethod::kDistance;
        c.gradient = named.gradient;
        colourings.push_back(c);
    }
    for (const Colouring& c : colourings) {
        // Starts from another colouring, so fields left over from it would break the comparison.
        Colouring read = Sample();
        EXPECT_EQ(ParseColouringText(ColouringText(c), read), "");
        EXPECT_EQ(read, c);
    }
}

TEST(ColouringText, KeysInAnyOrderAndMissingOnesKeepTheirDefaults) {
    // The text mixes a CRLF line end with LF ones and has none after the last line; all are
    // accepted.
    Colouring read;
    EXPECT_EQ(
        ParseColouringText("stop=0 000000\r\noffset=0.5\nmethod=continuous\nstop=1 FFFFFF", read),
        "");
    Colouring expected;
    expected.method = ColourMethod::kContinuous;
    expected.offset = 0.5;
    expected.gradient = Gradient{{{0.0, 0}, {1.0, 0xFFFFFF}}};
    EXPECT_EQ(read, expected);
    // Empty text is valid and gives the defaults, replacing the values read just before.
    EXPECT_EQ(ParseColouringText("", read), "");
    EXPECT_EQ(read, Colouring{});
}

TEST(ColouringText, MalformedTextIsRefusedAndChangesNothing) {
    // The last text is built with its length, 16, because a plain literal would end at the zero
    // byte. That byte counts as part of the value, so it does not pass for palette.
    const std::pair<std::string, const char*> cases[] = {
        {"method=spiral\n", "ligne 1 : valeur « spiral » incorrecte pour « method »"},
        {"method=Palette\n", "incorrecte"},
        {"method = palette\n", "réglage « method  » inconnu"},
        {"colour=red\n", "réglage « colour » inconnu"},
        {"mirror=1\nmirror=0\n", "ligne 2 : « mirror » est donné deux fois"},
        {"density\n", "« clé=valeur » est attendu"},
        {"density=\n", "incorrecte"},
        {"density=nan\n", "incorrecte"},
        {"density=1e999\n", "incorrecte"},
        {"offset=0,5\n", "incorrecte"},
        {"light-strength=1.5\n", "incorrecte"},
        {"light-strength=-0.1\n", "incorrecte"},
        {"shading=2\n", "incorrecte"},
        {"density-unit=log\n", "incorrecte"},
        {"interior=none\n", "incorrecte"},
        {"stop=0.5\n", "incorrecte pour « stop »"},
        {"stop=1.5 000000\n", "incorrecte"},
        {"stop=0.5 FFFFFFF\n", "incorrecte"},
        {"stop=0.6 000000\nstop=0.5 000000\n", "les positions du dégradé décroissent"},
        {std::string("method=palette\0\n", 16), "incorrecte"},
    };
    for (const auto& [text, says] : cases) {
        Colouring c = Sample();
        const std::string problem = ParseColouringText(text, c);
        EXPECT_NE(problem.find(says), std::string::npos) << text << ": " << problem;
        EXPECT_EQ(c, Sample()) << text;
    }
    std::string many;
    // The <= makes one stop more than the limit: 4097 for 4096.
    for (size_t i = 0; i <= kMaxGradientStops; ++i)
        many += "stop=0 000000\n";
    Colouring c = Sample();
    EXPECT_NE(ParseColouringText(many, c).find("plus de 4096 couleurs"), std::string::npos);
    EXPECT_NE(ParseColouringText(std::string(kMaxColouringText + 1, '\n'), c), "");
    // Neither refusal above may have touched the colouring.
    EXPECT_EQ(c, Sample());
}

}  // namespace
