/*
 * Checks the .fra file of a deep view, version 2: the 88-byte record, then the centre as decimal
 * text, the extent and the iteration limit, with the constant as well for a Julia set. Views are
 * encoded, decoded with DecodeAnyFractalFile and compared bit by bit, in memory and through the
 * disc. Other tests spoil one field of a good file and expect a French message with the outputs
 * unchanged, or try the range limits from both sides. The offsets they use, from the start or from
 * the end of the file, must follow the layout the encoder writes.
 */
#include "deep_fra_file.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>

#include "fra_file.h"
#include "kernels.h"
#include "scratch_dir.h"

namespace {

// A view 1e-40 wide whose centre has more bits than its depth needs.
DeepView SampleView() {
    FractalParams p = DefaultParams();
    p.width = 64;
    p.height = 48;
    DeepView view = DeepViewFromParams(p);
    // The 300 bits are set before Parse so that the digits are not rounded to a double's 53. A
    // width of 1e-40 itself needs about 133 bits, as 2 to the 133rd is about 1e40.
    view.centreRe = MpReal(0.0, 300);
    view.centreIm = MpReal(0.0, 300);
    EXPECT_TRUE(view.centreRe.Parse("-0.7436438870371587047136946732417881278232645"));
    EXPECT_TRUE(view.centreIm.Parse("0.1318259042053119778791482639874718923"));
    view.extent = FloatExp(1e-40);
    view.maxIter = 20000;
    FitPrecision(view);
    return view;
}

// The record can hold the view only roughly: both edges get the centre rounded to a double,
// because doubles near 0.74 are about 1e-16 apart and a width of 1e-40 vanishes between them.
FractalParams SampleRecord(const DeepView& view) {
    FractalParams p = DefaultParams();
    p.width = view.width;
    p.height = view.height;
    p.x1 = p.x2 = view.centreRe.ToDouble();
    p.y1 = p.y2 = view.centreIm.ToDouble();
    p.quality = 2;
    return p;
}

// The type of the value sets how many bytes are overwritten: 8 for a double or an int64_t, 4 for a
// uint32_t. The string is not lengthened.
template <typename T>
void PutAt(std::string& bytes, size_t offset, T value) {
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

}  // namespace

TEST(DeepFraFile, ViewsReadBackBitForBit) {
    const DeepView view = SampleView();
    const FractalParams record = SampleRecord(view);
    const std::string bytes = EncodeDeepFractalFile(record, view);
    uint32_t version = 0;
    std::memcpy(&version, bytes.data() + 4, 4);
    EXPECT_EQ(version, 2u);
    FractalParams read = DefaultParams();
    std::optional<DeepView> deep;
    Colouring colouring;
    ASSERT_TRUE(
        DecodeAnyFractalFile(bytes.data(), bytes.size(), "d.fra", read, deep, colouring).ok());
    ASSERT_TRUE(deep);
    // The precision must come back too, not just an equal value.
    EXPECT_EQ(deep->centreRe.Bits(), view.centreRe.Bits());
    EXPECT_TRUE(deep->centreRe == view.centreRe);
    EXPECT_TRUE(deep->centreIm == view.centreIm);
    EXPECT_EQ(deep->extent.Mantissa(), view.extent.Mantissa());
    EXPECT_EQ(deep->extent.Exponent(), view.extent.Exponent());
    EXPECT_EQ(deep->maxIter, 20000u);
    EXPECT_EQ(deep->width, 64);
    EXPECT_EQ(deep->height, 48);
    EXPECT_EQ(read.x1, record.x1);
    EXPECT_EQ(read.quality, 2);
    // The first 88 bytes are the record's file but for the version.
    std::string head(bytes, 0, 88);
    // With the version set back to 0, the rest of the head must equal the plain record's file.
    PutAt(head, 4, uint32_t(0));
    const FractalFileBytes v0 = EncodeFractalFile(record);
    EXPECT_EQ(head, std::string(v0.begin(), v0.end()));
}

// A Julia set keeps its constant with every bit, which its record's doubles cannot hold.
TEST(DeepFraFile, JuliaConstantsReadBackBitForBit) {
    DeepView view = SampleView();
    view.isJulia = true;
    // The constant gets the same 300 bits as the centre; its doubles in the record below are
    // rounded copies.
    view.juliaRe = MpReal(0.0, 300);
    view.juliaIm = MpReal(0.0, 300);
    ASSERT_TRUE(view.juliaRe.Parse("-0.74364388703715870471369467324178812782326"));
    ASSERT_TRUE(view.juliaIm.Parse("0.13182590420531197787914826398747189230000001"));
    FractalParams record = SampleRecord(view);
    record.isJulia = 1;
    record.juliaRe = view.juliaRe.ToDouble();
    record.juliaIm = view.juliaIm.ToDouble();
    const std::string bytes = EncodeDeepFractalFile(record, view);
    FractalParams read = DefaultParams();
    std::optional<DeepView> deep;
    Colouring colouring;
    ASSERT_TRUE(
        DecodeAnyFractalFile(bytes.data(), bytes.size(), "j.fra", read, deep, colouring).ok());
    ASSERT_TRUE(deep);
    EXPECT_TRUE(deep->isJulia);
    EXPECT_TRUE(deep->juliaRe == view.juliaRe);
    EXPECT_TRUE(deep->juliaIm == view.juliaIm);
    EXPECT_TRUE(deep->centreRe == view.centreRe);
    // Without its constant the file is cut short.
    const std::string cut = bytes.substr(0, bytes.size() - 20);
    // Both outputs are reset, so what is checked next comes from the cut file alone.
    read = DefaultParams();
    deep.reset();
    const FileResult result =
        DecodeAnyFractalFile(cut.data(), cut.size(), "j.fra", read, deep, colouring);
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.message.find("incomplet"), std::string::npos) << result.message;
    EXPECT_FALSE(deep);
}

// The record's settings are checked before the deep view takes them.
TEST(DeepFraFile, ARecordOutOfRangeIsRefused) {
    const DeepView view = SampleView();
    FractalParams record = SampleRecord(view);
    // The encoder writes the record as it is given; the refusal is the reader's work.
    record.quality = INT32_MAX;
    const std::string bytes = EncodeDeepFractalFile(record, view);
    FractalParams read = DefaultParams();
    std::optional<DeepView> deep;
    Colouring colouring;
    const FileResult result =
        DecodeAnyFractalFile(bytes.data(), bytes.size(), "q.fra", read, deep, colouring);
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.message.find("Qualité invalide"), std::string::npos) << result.message;
    EXPECT_TRUE(read == DefaultParams());
    EXPECT_FALSE(deep);
}

TEST(DeepFraFile, RecordFilesReadAsBeforeAndClearTheDeepView) {
    const FractalFileBytes v0 = EncodeFractalFile(DefaultParams());
    FractalParams read = DefaultParams();
    // The width and the deep view are stale values that reading a plain record must replace and
    // clear.
    read.width = 5;
    std::optional<DeepView> deep = SampleView();
    Colouring colouring;
    ASSERT_TRUE(DecodeAnyFractalFile(v0.data(), v0.size(), "a.fra", read, deep, colouring).ok());
    EXPECT_FALSE(deep);
    EXPECT_TRUE(read == DefaultParams());
}

TEST(DeepFraFile, WrittenAndReadThroughTheDisc) {
    ScratchDir scratch;
    const DeepView view = SampleView();
    const std::string path = scratch.Path("deep.fra");
    ASSERT_TRUE(WriteDeepFractalFile(path, SampleRecord(view), view).ok());
    // The file holds the encoded bytes and nothing more.
    EXPECT_EQ(std::filesystem::file_size(path),
              EncodeDeepFractalFile(SampleRecord(view), view).size());
    FractalView read;
    ASSERT_TRUE(ReadViewFile(path, read).ok());
    ASSERT_TRUE(read.IsDeep());
    EXPECT_TRUE(read.Deep().centreIm == view.centreIm);
}

// Every cut of a good file, and fields spoilt one at a time: a French message, and the
// record and the deep view left as they were.
struct Spoilt {
    const char* name;
    // A plain function pointer, which the lambdas below can become because they capture nothing.
    // reLength is the length of the text of the centre's real part, for the cases that cut inside
    // it.
    void (*spoil)(std::string& bytes, size_t reLength);
    const char* message;
};

class DeepFraFileRefuses : public ::testing::TestWithParam<Spoilt> {};

// Encodes a good file, lets the case spoil it, and expects its message while the record stays at
// the defaults and the deep view stays empty.
TEST_P(DeepFraFileRefuses, WithAMessageAndNothingChanged) {
    const DeepView view = SampleView();
    std::string bytes = EncodeDeepFractalFile(SampleRecord(view), view);
    uint32_t reLength = 0;
    // The length of the real part is at 92, after the precision at 88; its digits start at 96.
    std::memcpy(&reLength, bytes.data() + 92, 4);
    GetParam().spoil(bytes, reLength);
    FractalParams read = DefaultParams();
    std::optional<DeepView> deep;
    Colouring colouring;
    const FileResult result =
        DecodeAnyFractalFile(bytes.data(), bytes.size(), "x.fra", read, deep, colouring);
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.message.find(GetParam().message), std::string::npos) << result.message;
    EXPECT_TRUE(read == DefaultParams());
    EXPECT_FALSE(deep);
}

// Offsets from the end rely on the sample file closing with the extent's mantissa (8 bytes, at
// size - 20), its exponent (8 bytes, at size - 12) and the iteration limit (4 bytes). Cutting 10
// bytes therefore ends the file inside the exponent. The limit is tried at one past the highest,
// 1000000001, and at the largest 32-bit value, which must be printed as 4294967295 and not as a
// negative number. The names become parts of the test names, so they must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeepFraFileRefuses,
    ::testing::Values(
        Spoilt{"RecordCut", [](std::string& b, size_t) { b.resize(50); }, "incomplet"},
        Spoilt{"NoDeepPart", [](std::string& b, size_t) { b.resize(88); }, "incomplet"},
        Spoilt{"CutInTheCentre", [](std::string& b, size_t n) { b.resize(96 + n / 2); },
               "incomplet"},
        Spoilt{"CutInTheExtent", [](std::string& b, size_t) { b.resize(b.size() - 10); },
               "incomplet"},
        Spoilt{"NoLimit", [](std::string& b, size_t) { b.resize(b.size() - 1); }, "incomplet"},
        Spoilt{"HugeLength", [](std::string& b, size_t) { PutAt(b, 92, uint32_t(0xFFFFFFFF)); },
               "mal formé"},
        Spoilt{"HugePrecision", [](std::string& b, size_t) { PutAt(b, 88, uint32_t(1u << 31)); },
               "mal formé"},
        Spoilt{"NotANumber", [](std::string& b, size_t) { b[96] = 'x'; }, "mal formé"},
        Spoilt{"NegativeExtent", [](std::string& b, size_t) { PutAt(b, b.size() - 20, -0.75); },
               "mal formé"},
        Spoilt{"NanExtent", [](std::string& b, size_t) { PutAt(b, b.size() - 20, std::nan("")); },
               "mal formé"},
        Spoilt{"ExtentFarTooSmall",
               [](std::string& b, size_t) { PutAt(b, b.size() - 12, int64_t(-1) << 40); },
               "mal formé"},
        Spoilt{"ZeroLimit", [](std::string& b, size_t) { PutAt(b, b.size() - 4, uint32_t(0)); },
               "mal formé"},
        Spoilt{"LimitPastTheHighest",
               [](std::string& b, size_t) { PutAt(b, b.size() - 4, kMaxDeepIterations + 1); },
               "x.fra : Nombre d'itérations trop grand : 1000000001 (1000000000 au plus)."},
        Spoilt{"LimitOf32Bits",
               [](std::string& b, size_t) { PutAt(b, b.size() - 4, uint32_t(0xFFFFFFFF)); },
               "x.fra : Nombre d'itérations trop grand : 4294967295 (1000000000 au plus)."},
        Spoilt{"OtherMagic", [](std::string& b, size_t) { b[0] = 'Z'; }, "format de fichier"}),
    [](const auto& info) { return std::string(info.param.name); });

// The file holds what zelvan-render's command line takes: a centre part of the most bits is
// written with DEEP_MAX_DIGITS digits and reads back, one digit more is refused; extents
// from DEEP_MIN_EXTENT to DEEP_MAX_EXTENT read, the nearest beyond them do not.
TEST(DeepFraFile, LimitsAreTheCommandLines) {
    DeepView view = SampleView();
    // The precision is raised to the maximum before parsing, so the encoder has to write the
    // longest text allowed.
    view.centreRe = MpReal(0.0, DEEP_MAX_BITS);
    ASSERT_TRUE(view.centreRe.Parse("-0.74364388703715870471369467324178812782326450"));
    // Decodes into fresh outputs each time and keeps just the verdict.
    auto decodes = [](const std::string& bytes) {
        FractalParams read = DefaultParams();
        std::optional<DeepView> deep;
        Colouring colouring;
        return DecodeAnyFractalFile(bytes.data(), bytes.size(), "d.fra", read, deep, colouring)
            .ok();
    };
    std::string bytes = EncodeDeepFractalFile(SampleRecord(view), view);
    uint32_t length = 0;
    std::memcpy(&length, bytes.data() + 92, 4);
    EXPECT_EQ(DecimalDigits(bytes.substr(96, length)), DEEP_MAX_DIGITS);
    EXPECT_TRUE(decodes(bytes));
    // The extra digit goes in among the centre's digits and the length field grows with it, so the
    // block still lines up and the number is well formed: the count of digits is all that is
    // wrong.
    bytes.insert(99, "7");
    PutAt(bytes, 92, length + 1);
    EXPECT_FALSE(decodes(bytes));

    // Pairs of an extent and whether it must be read: the two limits themselves, a value just
    // outside each, and one further below.
    const struct {
        const char* extent;
        bool reads;
    } extents[] = {{DEEP_MIN_EXTENT, true},
                   {DEEP_MAX_EXTENT, true},
                   {"9.99999999e-30001", false},
                   {"1.00000001e4", false},
                   {"1e-30103", false}};
    for (const auto& [extent, reads] : extents) {
        DeepView sized = SampleView();
        // Parsed as MpReal because a double ends near 1e-308 and would turn these tiny extents
        // into zero. 53 bits are enough, since the range lies in the exponent.
        MpReal value(0.0, 53);
        ASSERT_TRUE(value.Parse(extent));
        sized.extent = value.ToFloatExp();
        // The range function and the decoder must agree on each extent. The encoder writes those
        // out of range too, so the refusal comes from reading.
        EXPECT_EQ(DeepExtentInRange(sized.extent), reads) << extent;
        EXPECT_EQ(decodes(EncodeDeepFractalFile(SampleRecord(sized), sized)), reads) << extent;
    }
}
