/*
 * Checks that a view's colouring survives being written to .fra files and PNG descriptions and
 * read back. EncodeViewFile keeps the older formats for palette views and writes version 3 for the
 * others: the 88-byte record, a flag word at 88, a deep block with its length if the flag is 1,
 * then the colouring's text with its length. Decoding fills a record, an optional deep view and a
 * colouring, which ViewOfFile joins into a FractalView again. A refused file must leave all three
 * as they were.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "deep_fra_file.h"
#include "fra_file.h"
#include "image_description.h"
#include "image_encoder.h"
#include "kernels.h"
#include "png_view_file.h"
#include "scratch_dir.h"

namespace {

// 0.1 + 0.2 is 0.30000000000000004 as a double, not 0.3, so a text that rounds the offset would
// not read back equal.
Colouring Sample() {
    Colouring c;
    c.method = ColourMethod::kContinuous;
    c.gradient = Gradient{{{0.0, 0x102030}, {0.5, 0xA0B0C0}, {1.0, 0x102030}}};
    c.density = 0.3;
    c.offset = 0.1 + 0.2;
    c.shading = true;
    c.lightAngle = 135.0;
    return c;
}

// The reserved bytes are not zero, so a reader or writer that drops them fails the comparison of
// records.
FractalParams Record() {
    FractalParams p = DefaultParams();
    p.width = 64, p.height = 48, p.quality = 1;
    p.x1 = -0.75, p.x2 = -0.7, p.y1 = 0.1, p.y2 = 0.15;
    p.reserved65 = {1, 2, 3, 0, 0, 0, 9};
    return p;
}

// The centre has far more digits than a double holds, and an extent of 1e-35 is lost beside it in
// double arithmetic, so the view must go through the deep block. FitPrecision comes after the
// extent is set.
FractalView DeepJulia() {
    FractalParams p = Record();
    p.isJulia = 1;
    p.juliaRe = -0.8, p.juliaIm = 0.156;
    DeepView deep = DeepViewFromParams(p);
    EXPECT_TRUE(deep.centreRe.Parse("-0.74364388703715870471369467324178812782326"));
    deep.extent = FloatExp(1e-35);
    deep.maxIter = 12345;
    FitPrecision(deep);
    return FractalView::AlwaysDeep(deep, p);
}

// The version follows the four-byte magic; bytes must hold at least 8 characters.
uint32_t VersionOf(const std::string& bytes) {
    uint32_t version = 0;
    std::memcpy(&version, bytes.data() + 4, 4);
    return version;
}

// Holds what one decoding gives, starting from the defaults so that tests can preset a member and
// see whether it is replaced or kept.
struct Decoded {
    FileResult result;
    FractalParams params = DefaultParams();
    std::optional<DeepView> deep;
    Colouring colouring;
};

Decoded Decode(const std::string& bytes) {
    Decoded d;
    d.result =
        DecodeAnyFractalFile(bytes.data(), bytes.size(), "c.fra", d.params, d.deep, d.colouring);
    return d;
}

// Compares the parts one by one so that a failure names the part, then the encoded bytes, which
// also cover what is not compared singly, such as the imaginary part of the Julia constant. The
// precision is checked besides the value. A failed ASSERT here leaves this helper but not the
// calling test.
void ExpectSameView(const FractalView& read, const FractalView& view) {
    EXPECT_EQ(read.Record(), view.Record());
    EXPECT_EQ(read.Colouring(), view.Colouring());
    ASSERT_EQ(read.IsDeep(), view.IsDeep());
    if (view.IsDeep()) {
        EXPECT_TRUE(read.Deep().centreRe == view.Deep().centreRe);
        EXPECT_EQ(read.Deep().centreRe.Bits(), view.Deep().centreRe.Bits());
        EXPECT_TRUE(read.Deep().centreIm == view.Deep().centreIm);
        EXPECT_TRUE(read.Deep().juliaRe == view.Deep().juliaRe);
        EXPECT_EQ(read.Deep().extent.Mantissa(), view.Deep().extent.Mantissa());
        EXPECT_EQ(read.Deep().extent.Exponent(), view.Deep().extent.Exponent());
        EXPECT_EQ(read.Deep().maxIter, view.Deep().maxIter);
    }
    EXPECT_EQ(EncodeViewFile(read), EncodeViewFile(view));
}

// Views coloured by the palette write the files they always had, byte for byte.
TEST(ColouredFraFile, PaletteViewsKeepTheirFiles) {
    const FractalFileBytes v0 = EncodeFractalFile(Record());
    EXPECT_EQ(EncodeViewFile(FractalView(Record())), std::string(v0.begin(), v0.end()));
    // A default colouring is the palette, so setting it explicitly must not change the format.
    EXPECT_EQ(EncodeViewFile(FractalView(Record()).WithColouring(Colouring{})),
              std::string(v0.begin(), v0.end()));
    const FractalView deep = DeepJulia();
    EXPECT_EQ(EncodeViewFile(deep), EncodeDeepFractalFile(deep.Record(), deep.Deep()));
    EXPECT_EQ(VersionOf(EncodeViewFile(deep)), 2u);
    // And read with the palette, whatever colouring was there before.
    for (const std::string& bytes : {std::string(v0.begin(), v0.end()), EncodeViewFile(deep)}) {
        Decoded d;
        // Set to something else beforehand: a file without a colouring must reset it, not leave
        // it.
        d.colouring = Sample();
        d.result = DecodeAnyFractalFile(bytes.data(), bytes.size(), "c.fra", d.params, d.deep,
                                        d.colouring);
        ASSERT_TRUE(d.result.ok());
        EXPECT_EQ(d.colouring, Colouring{});
    }
}

TEST(ColouredFraFile, ARecordsViewReadsBackWithItsColouring) {
    const FractalView view = FractalView(Record()).WithColouring(Sample());
    const std::string bytes = EncodeViewFile(view);
    EXPECT_EQ(VersionOf(bytes), 3u);
    // The record's bytes but the version, no deep view, then the colouring's text.
    const FractalFileBytes v0 = EncodeFractalFile(Record());
    EXPECT_EQ(bytes.substr(8, 80), std::string(v0.begin() + 8, v0.end()));
    // Starts at 1 so that the 0 expected below can only come from the file.
    uint32_t flags = 1, length = 0;
    std::memcpy(&flags, bytes.data() + 88, 4);
    std::memcpy(&length, bytes.data() + 92, 4);
    EXPECT_EQ(flags, 0u);
    EXPECT_EQ(bytes.substr(96), ColouringText(Sample()));
    EXPECT_EQ(length, bytes.size() - 96);

    // The text's length field, not the end of the buffer, says where the colouring stops.
    const Decoded d = Decode(bytes + "bytes after are ignored");
    ASSERT_TRUE(d.result.ok()) << d.result.message;
    EXPECT_EQ(d.params, Record());
    EXPECT_FALSE(d.deep);
    ExpectSameView(ViewOfFile(d.params, d.deep, d.colouring), view);
    // Without the colouring, as a program that knows none reads it.
    FractalParams params = DefaultParams();
    // Preset to a deep view, which reading a record's file must clear.
    std::optional<DeepView> deep = DeepJulia().Deep();
    Colouring colouring;
    ASSERT_TRUE(
        DecodeAnyFractalFile(bytes.data(), bytes.size(), "c.fra", params, deep, colouring).ok());
    EXPECT_EQ(params, Record());
    EXPECT_FALSE(deep);
}

TEST(ColouredFraFile, ADeepViewReadsBackWithItsColouring) {
    const FractalView view = DeepJulia().WithColouring(Sample());
    const std::string bytes = EncodeViewFile(view);
    EXPECT_EQ(VersionOf(bytes), 3u);
    // The deep block is the version-2 file's, behind its flag and its length.
    const std::string v2 = EncodeDeepFractalFile(view.Record(), view.Deep());
    uint32_t flags = 0, length = 0;
    std::memcpy(&flags, bytes.data() + 88, 4);
    std::memcpy(&length, bytes.data() + 92, 4);
    EXPECT_EQ(flags, 1u);
    // After its 88-byte record a version-2 file is the deep block alone, so the two must match
    // byte for byte. In version 3 the block starts at 96, 8 bytes later.
    EXPECT_EQ(bytes.substr(96, length), v2.substr(88));
    const Decoded d = Decode(bytes);
    ASSERT_TRUE(d.result.ok()) << d.result.message;
    ASSERT_TRUE(d.deep);
    ExpectSameView(ViewOfFile(d.params, d.deep, d.colouring), view);
}

TEST(ColouredFraFile, WrittenAndReadThroughTheDisc) {
    ScratchDir scratch;
    for (const FractalView& view :
         {FractalView(Record()).WithColouring(Sample()), DeepJulia().WithColouring(Sample())}) {
        // Both views use the same path, so the second write also has to replace the first file.
        const std::string path = scratch.Path("v.fra");
        const std::string bytes = EncodeViewFile(view);
        ASSERT_TRUE(WriteWholeFile(path, bytes.data(), bytes.size()).ok());
        FractalView read;
        ASSERT_TRUE(ReadViewFile(path, read).ok());
        ExpectSameView(read, view);
    }
}

TEST(ColouredFraFile, PngDescriptionsCarryTheColouring) {
    ScratchDir scratch;
    DibImage image;
    // The size is not the record's 64 x 48: the view must come from the description stored in the
    // PNG, not from its pixels.
    ASSERT_TRUE(image.Create(8, 6));
    for (const FractalView& view :
         {FractalView(Record()).WithColouring(Sample()), DeepJulia().WithColouring(Sample())}) {
        const std::string path = scratch.Path("v.png");
        ASSERT_TRUE(WriteImageFile(path, ImageFormat::kPng, image, EncodeViewFile(view)).ok());
        FractalParams params = DefaultParams();
        std::optional<DeepView> deep;
        Colouring colouring;
        const FileResult result = ReadPngDescriptionFile(path, params, deep, colouring);
        ASSERT_TRUE(result.ok()) << result.message;
        ExpectSameView(ViewOfFile(params, deep, colouring), view);
        // The description text itself, digits of the whole file.
        const std::string digits = DescriptionText(EncodeViewFile(view));
        Colouring fromText;
        ASSERT_TRUE(DecodeDescriptionText(digits, "v", params, deep, fromText).ok());
        EXPECT_EQ(fromText, Sample());
    }
}

// Overwrites sizeof(T) bytes in place, so the type of the value decides how many; hence the casts
// at the calls. The offset plus that size must lie within the string.
template <typename T>
void PutAt(std::string& bytes, size_t offset, T value) {
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

// Every cut of a coloured file, and each of its blocks spoilt: a French message naming the
// file, and the record, the deep view and the colouring left as they were.
TEST(ColouredFraFile, MalformedFilesChangeNothing) {
    const std::string shallow = EncodeViewFile(FractalView(Record()).WithColouring(Sample()));
    const std::string deep = EncodeViewFile(DeepJulia().WithColouring(Sample()));
    uint32_t deepLength = 0;
    std::memcpy(&deepLength, deep.data() + 92, 4);
    // The deep block starts at 96 and is followed by the 4-byte length of the text.
    const size_t textAt = 96 + deepLength + 4;  // the deep file's colouring text
    std::vector<std::pair<std::string, const char*>> cases;
    for (const std::string& good : {shallow, deep}) {
        // Cuts at every length from 0 to one byte short. An empty file has its own message; all
        // the others are reported as incomplete.
        for (size_t n = 0; n < good.size(); ++n)
            cases.push_back({good.substr(0, n), n == 0 ? "vide" : "incomplet"});
    }
    // Takes the bytes by value, so each case spoils its own copy of the good file.
    auto spoilt = [](std::string bytes, auto spoil) {
        spoil(bytes);
        return bytes;
    };
    // A length of 0xFFFFFFFF is refused as malformed, while the file's own size, plausible but
    // more than what follows offset 96, is reported as incomplete. The text replacements keep the
    // size, 16 bytes for 16 and 6 for 6, so the length field still fits and the text itself is at
    // fault. In the deep file the precision and the centre's length come first in the block, so
    // byte 104 is the centre's first character.
    const std::pair<std::string, const char*> spoilings[] = {
        {spoilt(shallow, [](std::string& b) { PutAt(b, 88, uint32_t(2)); }),
         "mal formé : la coloration"},
        {spoilt(shallow, [](std::string& b) { PutAt(b, 92, uint32_t(0xFFFFFFFF)); }),
         "mal formé : la coloration"},
        {spoilt(shallow, [](std::string& b) { PutAt(b, 92, uint32_t(b.size())); }),
         "incomplet : la coloration"},
        {spoilt(shallow, [](std::string& b) { b.replace(96, 16, "method=spiral\n\n\n"); }),
         "« spiral » incorrecte"},
        {spoilt(shallow, [](std::string& b) { b.replace(96, 6, "colour"); }),
         "réglage « colour » inconnu"},
        // The deep flag on a record's file: its colouring's length read as the deep block's.
        {spoilt(shallow, [](std::string& b) { PutAt(b, 88, uint32_t(1)); }), "mal formé"},
        {spoilt(deep, [](std::string& b) { PutAt(b, 92, uint32_t(b.size())); }),
         "incomplet : la vue profonde"},
        {spoilt(deep, [&](std::string& b) { PutAt(b, 92, deepLength - 1); }),
         "mal formé : la vue profonde"},
        {spoilt(deep, [&](std::string& b) { PutAt(b, 92, deepLength + 1); }), "mal formé"},
        {spoilt(deep, [](std::string& b) { b[104] = 'x'; }), "mal formé : la vue profonde"},
        {spoilt(deep, [](std::string& b) { PutAt(b, 52, int32_t(7)); }), "Qualité invalide"},
        {spoilt(deep, [&](std::string& b) { b[textAt] = '#'; }), "mal formé : la coloration"},
        {spoilt(deep, [](std::string& b) { PutAt(b, 88, uint32_t(0)); }), "mal formé"},
        {spoilt(deep, [](std::string& b) { b[0] = 'W'; }), "format de fichier inattendu"},
    };
    cases.insert(cases.end(), std::begin(spoilings), std::end(spoilings));
    for (const auto& [bytes, says] : cases) {
        Decoded d;
        // Width and mirror are marks: if either differs after the refusal, the decoder wrote to
        // its outputs too early.
        d.params.width = 77;
        d.colouring.mirror = true;
        d.result = DecodeAnyFractalFile(bytes.data(), bytes.size(), "c.fra", d.params, d.deep,
                                        d.colouring);
        ASSERT_FALSE(d.result.ok()) << bytes.size();
        EXPECT_NE(d.result.message.find("c.fra"), std::string::npos) << d.result.message;
        EXPECT_NE(d.result.message.find(says), std::string::npos)
            << bytes.size() << ": " << d.result.message;
        EXPECT_EQ(d.params.width, 77);
        EXPECT_FALSE(d.deep);
        EXPECT_TRUE(d.colouring.mirror);
    }
}

}  // namespace
