/*
 * Feeds gradient texts to DecodeGradientText in three formats: the program's own, told by its
 * header line, GIMP's, told by its own, and bare lines of three numbers. Each becomes a list of
 * stops with a position from 0 to 1 and a 24-bit colour, which GradientProblem can judge whatever
 * the source. Only the program's own format is also written, so it alone is checked by round trip,
 * in memory and through scratch files. Refused input must give a message and leave the gradient
 * passed in unchanged.
 */
#include "gradient_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "gradient.h"
#include "scratch_dir.h"

namespace {

Gradient Decoded(const std::string& text) {
    Gradient gradient;
    const FileResult result = DecodeGradientText(text, "g", gradient);
    // EXPECT and not ASSERT, which cannot be used in a function that returns a value; after a
    // failure the caller goes on with whatever gradient holds.
    EXPECT_TRUE(result.ok()) << result.message;
    return gradient;
}

std::string MapLines(int n) {
    std::string text;
    for (int i = 0; i < n; ++i)
        text += std::to_string(i) + " " + std::to_string(255 - i) + " " + std::to_string(i / 2) +
                (i % 3 == 0 ? "  couleur " + std::to_string(i) : "") + "\n";
    return text;
}

TEST(GradientFile, OurFormatIsWrittenAsDocumented) {
    // Two stops may share a position, which makes a sharp edge, and their order must be kept.
    // Colours are padded to six digits, as 000764 shows.
    const Gradient g{
        {{0.0, 0x000764}, {0.16, 0x206bcb}, {0.5, 0xABCDEF}, {0.5, 0x000000}, {1.0, 0xFFFFFF}}};
    EXPECT_EQ(EncodeGradientText(g),
              "Zelvan gradient 1\n0 000764\n0.16 206BCB\n0.5 ABCDEF\n0.5 000000\n1 FFFFFF\n");
}

TEST(GradientFile, OurFormatReadsBackExactly) {
    std::vector<Gradient> gradients;
    for (const NamedGradient& named : BuiltInGradients())
        gradients.push_back(named.gradient);
    // Positions whose decimals need all 17 digits.
    gradients.push_back(Gradient{{{0.1 + 0.2, 0x010203}, {1.0 / 3, 0}, {1.0, 1}}});
    // The smallest positive double, a subnormal: a reader that rounds it to zero or calls it out
    // of range fails here.
    gradients.push_back(Gradient{{{std::nextafter(0.0, 1.0), 0xFFFFFF}}});
    std::vector<GradientStop> many;
    // Fills the list to its limit. The positions rise but stay below 1/7, and the mask keeps each
    // colour within 24 bits.
    for (size_t i = 0; i < kMaxGradientStops; ++i)
        many.push_back({double(i) / 7 / kMaxGradientStops, uint32_t(i * 4099) & 0xFFFFFF});
    gradients.push_back(Gradient{many});
    ScratchDir scratch;
    for (const Gradient& g : gradients) {
        // The writer refuses an invalid gradient, so each one is checked first to keep a bad
        // sample apart from a bad round trip.
        ASSERT_EQ(GradientProblem(g), "");
        EXPECT_EQ(Decoded(EncodeGradientText(g)), g);
        ASSERT_TRUE(WriteGradientFile(scratch.Path("g.zgr"), g).ok());
        Gradient read;
        ASSERT_TRUE(ReadGradientFile(scratch.Path("g.zgr"), read).ok());
        EXPECT_EQ(read, g);
    }
}

TEST(GradientFile, OurFormatToleratesCommentsBlanksAndLineEnds) {
    const Gradient expected{{{0.0, 0xABCDEF}, {0.25, 0x102030}, {1.0, 0xFFFFFF}}};
    // Starts with a UTF-8 byte order mark; its last escape ends at the Z, which is not a
    // hexadecimal digit. The text also has CRLF ends, indented lines, tabs, an exponent (2.5e-1 is
    // 0.25) and no newline at the end.
    EXPECT_EQ(Decoded("\xEF\xBB\xBFZelvan gradient 1\r\n# ma palette\r\n\r\n0 abcdef\r\n"
                      "  \t2.5e-1\t\t102030  \r\n   # fin\n1.0 FFFFFF"),
              expected);
    EXPECT_EQ(Decoded("Zelvan  gradient  1\n+0 ABCDEF\n0.25 102030\n1 ffffff\n"), expected);
}

TEST(GradientFile, MapFilesGiveEvenlySpreadStops) {
    const Gradient full = Decoded(MapLines(256));
    ASSERT_EQ(full.stops.size(), 256u);
    // Colour i of n sits at i / (n - 1), here i / 255. For i = 10 the line "10 245 5" gives
    // 0x0AF505.
    for (size_t i = 0; i < 256; ++i) {
        EXPECT_EQ(full.stops[i].position, double(i) / 255) << i;
        EXPECT_EQ(full.stops[i].colour, (i << 16) | ((255 - i) << 8) | (i / 2)) << i;
    }
    // Lines past the 256th are ignored; fewer colours spread the same way.
    EXPECT_EQ(Decoded(MapLines(300)), full);
    // The blank line takes no place in the spread: three colours fall at 0, 0.5 and 1.
    EXPECT_EQ(Decoded("0 0 0\n\n128 128 128 milieu\n255\t255\t255\n"),
              (Gradient{{{0.0, 0x000000}, {0.5, 0x808080}, {1.0, 0xFFFFFF}}}));
    // A lone colour goes to 0, where i / (n - 1) would divide by zero.
    EXPECT_EQ(Decoded("1 2 3\n"), (Gradient{{{0.0, 0x010203}}}));
}

// Two linear segments in RGB: their ends and middles are GIMP's colours exactly.
TEST(GradientFile, GimpLinearSegmentsKeepTheirColours) {
    // A segment line holds its left, middle and right positions, the RGBA of both ends, then the
    // blending and colouring types. The second line ends with an alpha of 0.5, which must not
    // change its white, and with two extra numbers that are ignored.
    const Gradient g = Decoded(
        "GIMP Gradient\nName: Essai\n2\n"
        "0.000000 0.250000 0.500000 1.000000 0.000000 0.000000 1.000000 0.000000 0.000000 "
        "1.000000 1.000000 0 0\n"
        "0.500000 0.750000 1.000000 0.000000 0.000000 1.000000 1.000000 1.000000 1.000000 "
        "1.000000 0.5 0 0 0 0\n");
    // Each segment is sampled in eight steps, so two give 2 * 8 + 1 stops; stop 4 is the middle of
    // the first, stop 8 the joint and stop 12 the middle of the second.
    ASSERT_EQ(g.stops.size(), 17u);  // the shared end at 0.5 counted once
    EXPECT_EQ(GradientProblem(g), "");
    EXPECT_EQ(g.stops[0].position, 0.0);
    EXPECT_EQ(g.stops[0].colour, 0xFF0000u);
    EXPECT_EQ(g.stops[4].position, 0.25);
    // Red and blue are both 127.5 here, rounded up to 128, or 0x80.
    EXPECT_EQ(g.stops[4].colour, 0x800080u);  // half way, in RGB
    EXPECT_EQ(g.stops[8].position, 0.5);
    EXPECT_EQ(g.stops[8].colour, 0x0000FFu);
    EXPECT_EQ(g.stops[12].colour, 0x8080FFu);
    EXPECT_EQ(g.stops[16].position, 1.0);
    EXPECT_EQ(g.stops[16].colour, 0xFFFFFFu);
    // Without a name line and without the types (the first versions of the format).
    EXPECT_EQ(Decoded("GIMP Gradient\n1\n0 0.5 1 1 0 0 1 0 0 1 1\n").stops[4].colour, 0x800080u);
}

TEST(GradientFile, GimpBlendingAndColouringTypesAreSampled) {
    // One segment from red to blue with its middle at 0.5, so that stop 4 is the middle wherever
    // the blending is sampled in eight steps.
    auto middleOf = [](const std::string& types) {
        const Gradient g = Decoded("GIMP Gradient\n1\n0 0.5 1 1 0 0 1 0 0 1 1 " + types + "\n");
        return g.stops;
    };
    // HSV from red to blue: counter-clockwise through green, clockwise through magenta.
    EXPECT_EQ(middleOf("0 1")[4].colour, 0x00FF00u);
    // Going down from hue 360 to 240 passes 300, magenta; going up from 0 to 240 passes 120,
    // green.
    EXPECT_EQ(middleOf("0 2")[4].colour, 0xFF00FFu);
    // From red to blue: half way at the middle for all but the spheres.
    for (const std::string blending : {"1", "2"})
        EXPECT_EQ(middleOf(blending + " 0")[4].colour, 0x800080u) << blending;
    // sqrt(0.75) is about 0.866, so red keeps 0.134 * 255 = 34 (0x22) and blue reaches 221 (0xDD).
    EXPECT_EQ(middleOf("3 0")[4].colour, 0x2200DDu);  // sqrt(0.75) of the way
    EXPECT_EQ(middleOf("4 0")[4].colour, 0xDD0022u);  // 1 - sqrt(0.75)
    // A step: a sharp edge at the middle.
    const std::vector<GradientStop> step = middleOf("5 0");
    // A step needs no samples between its ends: two stops at 0.5 carry the edge, one of each
    // colour.
    ASSERT_EQ(step.size(), 4u);
    EXPECT_EQ(step[1].position, 0.5);
    EXPECT_EQ(step[1].colour, 0xFF0000u);
    EXPECT_EQ(step[2].position, 0.5);
    EXPECT_EQ(step[2].colour, 0x0000FFu);
}

TEST(GradientFile, GimpGradientsOfManySegmentsStayWithinTheStops) {
    std::string text = "GIMP Gradient\n1365\n";
    // 1365 is the largest count accepted; a larger one is refused in the malformed cases. Each
    // segment starts again from black, so the colours jump at the joints and neighbours cannot
    // share one stop there. A segment's right end and the next one's left end come from the same
    // quotient, so they print alike and do not overlap.
    for (int i = 0; i < 1365; ++i) {
        text += std::to_string(i / 1365.0) + " " + std::to_string((i + 0.5) / 1365.0) + " " +
                std::to_string((i + 1) / 1365.0) + " 0 0 0 1 " + (i % 2 ? "1 1 1" : "0 0 1") +
                " 1 0 0\n";
    }
    const Gradient g = Decoded(text);
    EXPECT_LE(g.stops.size(), kMaxGradientStops);
    EXPECT_EQ(GradientProblem(g), "");
}

// Every malformed file gets its message, naming the file, and the gradient is kept.
TEST(GradientFile, MalformedFilesAreRefusedWithAMessage) {
    const std::string ours = "Zelvan gradient 1\n";
    const std::string gimp = "GIMP Gradient\n";
    const std::string segment = "0 0.5 1 0 0 0 1 1 1 1 1 0 0\n";
    struct Case {
        std::string text;
        FileErrorKind kind;
        const char* says;
    };
    // The first line picks the format, and so the message: "Zelvan gradient 2" is a wrong version,
    // not a bad list of colours, while text with neither header must be three numbers a line. Line
    // numbers count from 1 and include the header, comments and GIMP's name line. The binary case
    // passes its length, 4, because a string built from the bare literal would stop at its leading
    // zero byte.
    const std::vector<Case> cases = {
        {"", FileErrorKind::Truncated, "est vide"},
        {"Zelvan gradient 2\n0 000000\n", FileErrorKind::BadFormat, "version"},
        {"Zelvan gradient\n0 000000\n", FileErrorKind::BadFormat, "version"},
        {ours, FileErrorKind::BadFormat, "aucune couleur"},
        {ours + "# rien\n\n", FileErrorKind::BadFormat, "aucune couleur"},
        {ours + "0.5\n", FileErrorKind::BadFormat, "ligne 2 : une position"},
        {ours + "0 000000\n1.5 000000\n", FileErrorKind::BadFormat, "ligne 3 : une position"},
        {ours + "-0.1 000000\n", FileErrorKind::BadFormat, "ligne 2"},
        {ours + "0.5 00000G\n", FileErrorKind::BadFormat, "ligne 2"},
        {ours + "0.5 0000000\n", FileErrorKind::BadFormat, "ligne 2"},
        {ours + "0.5 -00001\n", FileErrorKind::BadFormat, "ligne 2"},
        {ours + "0.5 0x0001\n", FileErrorKind::BadFormat, "ligne 2"},
        {ours + "0,5 000000\n", FileErrorKind::BadFormat, "ligne 2"},
        {ours + "nan 000000\n", FileErrorKind::BadFormat, "ligne 2"},
        {ours + "inf 000000\n", FileErrorKind::BadFormat, "ligne 2"},
        {ours + "+-1 000000\n", FileErrorKind::BadFormat, "ligne 2"},
        {ours + "0x1 000000\n", FileErrorKind::BadFormat, "ligne 2"},
        {ours + "0.5 000000 de trop\n", FileErrorKind::BadFormat, "ligne 2"},
        {ours + "0.6 000000\n0.5 FFFFFF\n", FileErrorKind::BadFormat, "ligne 3 : les positions"},
        {"256 0 0\n", FileErrorKind::BadFormat, "ligne 1 : trois nombres"},
        {"0 0 0\n1 2\n", FileErrorKind::BadFormat, "ligne 2 : trois nombres"},
        {"a b c\n", FileErrorKind::BadFormat, "trois nombres"},
        {"-1 0 0\n", FileErrorKind::BadFormat, "trois nombres"},
        {"1.5 2 3\n", FileErrorKind::BadFormat, "trois nombres"},
        {"\n \n\t\n", FileErrorKind::BadFormat, "aucune couleur"},
        {std::string("\x00\x01\xff\xfe", 4), FileErrorKind::BadFormat, "trois nombres"},
        {gimp, FileErrorKind::BadFormat, "ligne 2 : le nombre de segments"},
        {gimp + "Name: x\n", FileErrorKind::BadFormat, "ligne 3 : le nombre de segments"},
        {gimp + "0\n", FileErrorKind::BadFormat, "nombre de segments"},
        {gimp + "-1\n", FileErrorKind::BadFormat, "nombre de segments"},
        {gimp + "1.5\n" + segment, FileErrorKind::BadFormat, "nombre de segments"},
        {gimp + "1e9\n" + segment, FileErrorKind::BadFormat, "plus de 1365 segments"},
        {gimp + "2\n" + segment, FileErrorKind::BadFormat, "moins de segments"},
        {gimp + "1\n0 0.5 1 0 0 0 1 1 1 1\n", FileErrorKind::BadFormat, "ligne 3 : segment"},
        {gimp + "1\n0 0.7 0.5 0 0 0 1 1 1 1 1\n", FileErrorKind::BadFormat, "segment"},
        {gimp + "1\n-0.1 0.5 1 0 0 0 1 1 1 1 1\n", FileErrorKind::BadFormat, "segment"},
        {gimp + "1\n0 0.5 1.1 0 0 0 1 1 1 1 1\n", FileErrorKind::BadFormat, "segment"},
        {gimp + "1\n0 0.5 1 nan 0 0 1 1 1 1 1\n", FileErrorKind::BadFormat, "segment"},
        {gimp + "1\n0 0.5 1 0 0 0 1 1 1 1 1 6 0\n", FileErrorKind::BadFormat, "segment"},
        {gimp + "1\n0 0.5 1 0 0 0 1 1 1 1 1 0 3\n", FileErrorKind::BadFormat, "segment"},
        {gimp + "1\n0 0.5 1 0 0 0 1 1 1 1 1 0.5 0\n", FileErrorKind::BadFormat, "segment"},
        {gimp + "2\n0 0.3 0.6 0 0 0 1 1 1 1 1\n0.5 0.7 1 0 0 0 1 1 1 1 1\n",
         FileErrorKind::BadFormat, "ligne 4 : les segments se chevauchent"},
    };
    // Valid, and unlike anything in the cases, so a decoder that cleared or partly filled its
    // output would show.
    const Gradient kept{{{0.5, 0x123456}}};
    for (const Case& c : cases) {
        Gradient g = kept;
        const FileResult result = DecodeGradientText(c.text, "essai.zgr", g);
        EXPECT_EQ(result.kind, c.kind) << c.text;
        EXPECT_NE(result.message.find("« essai.zgr »"), std::string::npos) << result.message;
        // Only a part of the message is matched, enough to tell which check refused the text and,
        // where given, on which line.
        EXPECT_NE(result.message.find(c.says), std::string::npos) << result.message;
        EXPECT_EQ(g, kept) << c.text;
    }
}

// Random damage to good files: each is read or refused, and what is read is a gradient.
TEST(GradientFile, DamagedFilesNeverGiveABadGradient) {
    // One seed for each format, so that the damage reaches all three readers in turn.
    const std::vector<std::string> seeds = {
        EncodeGradientText(DefaultGradient()), MapLines(20),
        "GIMP Gradient\nName: x\n2\n0 0.25 0.5 1 0 0 1 0 0 1 1 2 1\n0.5 0.75 1 0 0 1 1 1 1 1 "
        "1 3 2\n"};
    // A fixed seed: the standard defines this generator's sequence, so a failing round comes back
    // on the next run.
    std::mt19937 random(12345);
    for (int round = 0; round < 3000; ++round) {
        std::string text = seeds[size_t(round) % seeds.size()];
        // One to four changes, each made to the result of the one before.
        for (int k = 0; k < 1 + round % 4; ++k) {
            const size_t at = random() % text.size();
            switch (random() % 3) {
                case 0:
                    text[at] = char(random() % 256);
                    break;
                case 1:
                    // erase stops at the end of the string, so a count that runs past it is
                    // harmless; it may leave the text empty.
                    text.erase(at, 1 + random() % 4);
                    break;
                default:
                    // Draws from the 17 characters that numbers, separators and comments are made
                    // of, leaving out the literal's closing zero byte.
                    text.insert(at, 1, "0123456789.- \n#eE"[random() % 17]);
            }
            // Kept non-empty, since the next change takes random() modulo the size.
            if (text.empty())
                text = "x";
        }
        Gradient g;
        const FileResult result = DecodeGradientText(text, "f", g);
        if (result.ok())
            EXPECT_EQ(GradientProblem(g), "") << text;
        else
            EXPECT_FALSE(result.message.empty());
    }
}

TEST(GradientFile, FilesTooLargeOrNotFilesAreRefused) {
    ScratchDir scratch;
    const std::string big = scratch.Path("big.map");
    {
        // The inner block closes the stream, so the whole file is on disc before it is read.
        std::ofstream out(big);
        const std::string line = "1 2 3\n";
        // Goes on while n is at most the limit, so the total ends just above it. Each line is
        // valid by itself, which leaves the size as the reason to refuse.
        for (size_t n = 0; n <= kMaxGradientFileSize; n += line.size())
            out << line;
    }
    Gradient g;
    FileResult result = ReadGradientFile(big, g);
    EXPECT_EQ(result.kind, FileErrorKind::BadFormat);
    EXPECT_NE(result.message.find("trop grand"), std::string::npos);
    result = ReadGradientFile(scratch.dir().string(), g);
    EXPECT_EQ(result.kind, FileErrorKind::Open);
    // Holds after both failures: neither the large file nor the folder put a stop in g.
    EXPECT_TRUE(g.stops.empty());
    // A gradient that cannot be read back is not written.
    result = WriteGradientFile(scratch.Path("bad.zgr"), Gradient{{{0.5, 0}, {0.2, 0}}});
    // The positions fall from 0.5 to 0.2. The refusal must come before the file is created, as the
    // next check shows.
    EXPECT_EQ(result.kind, FileErrorKind::Invalid);
    EXPECT_FALSE(std::filesystem::exists(scratch.Path("bad.zgr")));
}

}  // namespace
