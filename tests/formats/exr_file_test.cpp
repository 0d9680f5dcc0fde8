// The OpenEXR file of an image and its pixels' data, read back by OpenEXR's own library and
// its exrheader.

#include "exr_file.h"

#include <ImfChannelList.h>
#include <ImfFrameBuffer.h>
#include <ImfHeader.h>
#include <ImfInputFile.h>
#include <gtest/gtest.h>
#include <half.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "exr_read_back.h"
#include "file_size_limit.h"
#include "scratch_dir.h"
#include "video_probe.h"

namespace {

// An image of 40 rows, two and a half of the library's blocks of 16, and an odd width.
constexpr int32_t kWidth = 23;
constexpr int32_t kHeight = 40;

struct Picture {
    PixelData data;
    DibImage image;
};

// Every plane different, with values whose bits a conversion would change: the largest
// count, negative zero, a subnormal float, large and tiny estimates; colours spread over
// every byte, black and white among them.
Picture Synthetic(int32_t width, int32_t height) {
    Picture p;
    EXPECT_TRUE(p.data.Allocate(width, height));
    EXPECT_TRUE(p.image.Create(width, height));
    for (size_t i = 0; i < p.image.PixelCount(); ++i) {
        const float f = float(i);
        p.data.count[i] = i % 7 == 0 ? 0xFFFFFFFFu - uint32_t(i) : uint32_t(i * 2654435761u);
        p.data.fraction[i] = i % 5 == 0 ? -0.0f : std::sin(f) * 0.5f + 0.5f;
        p.data.phase[i] = i % 11 == 0 ? 1e-40f : std::cos(f * 0.37f) * 3.14159265f;
        p.data.deRe[i] = f * 1e-7f - 1e30f * float(i % 3 == 1);
        p.data.deIm[i] = -f * f / 3.0f;
        p.image.bits[i] = uint32_t(i * 0x9E3779B9u) & 0xFFFFFF;
    }
    p.image.bits[0] = 0x000000;
    p.image.bits[1] = 0xFFFFFF;
    p.image.bits[2] = 0x0A80F0;
    return p;
}

// Rows first .. first + rows - 1 of a picture.
Picture Band(const Picture& whole, int32_t first, int32_t rows) {
    Picture band;
    EXPECT_TRUE(band.data.Allocate(whole.data.width, rows));
    EXPECT_TRUE(band.image.Create(whole.image.Width(), rows));
    const size_t begin = whole.data.Index(0, first);
    const size_t end = whole.data.Index(0, first + rows);
    auto copy = [&](const auto& from, auto& to) {
        std::copy(from.begin() + ptrdiff_t(begin), from.begin() + ptrdiff_t(end), to.begin());
    };
    copy(whole.data.count, band.data.count);
    copy(whole.data.fraction, band.data.fraction);
    copy(whole.data.phase, band.data.phase);
    copy(whole.data.deRe, band.data.deRe);
    copy(whole.data.deIm, band.data.deIm);
    std::copy(whole.image.bits.get() + begin, whole.image.bits.get() + end, band.image.bits.get());
    return band;
}

FileResult WriteInBands(const std::string& path, const Picture& whole, int32_t bandRows) {
    ExrFileWriter writer(path);
    FileResult result = writer.Open(whole.image.Width(), whole.image.Height());
    for (int32_t first = 0; result.ok() && first < whole.image.Height(); first += bandRows) {
        const Picture band = Band(whole, first, std::min(bandRows, whole.image.Height() - first));
        result = writer.WriteBand(band.data, band.image);
    }
    if (result.ok())
        result = writer.Commit();
    return result;
}

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The same floats, bit for bit.
void ExpectSameBits(const std::vector<float>& read, const std::vector<float>& written,
                    const char* name) {
    ASSERT_EQ(read.size(), written.size()) << name;
    for (size_t i = 0; i < read.size(); ++i)
        EXPECT_EQ(std::bit_cast<uint32_t>(read[i]), std::bit_cast<uint32_t>(written[i]))
            << name << " " << i;
}

// The linear value of an 8-bit sRGB channel by the sRGB decoding.
double Linear(uint32_t byte) {
    const double c = byte / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// A half rounded from the linear value: within half of its last place, 2^-11 relative.
void ExpectLinear(half read, uint32_t byte, size_t i) {
    const double expected = Linear(byte);
    EXPECT_LE(std::abs(double(float(read)) - expected), expected * 0x1p-11 * 1.0001)
        << "pixel " << i << " byte " << byte << " read " << float(read);
}

// Fails every write from the given one on, counting from 0.
class FailingSink : public RandomAccessSink {
  public:
    explicit FailingSink(size_t failFrom) : m_nFailFrom(failFrom) {}
    FileResult WriteAt(uint64_t offset, const void* data, size_t size) override {
        if (m_nWrites++ >= m_nFailFrom)
            return FileResult::Failure(FileErrorKind::Write, "disque plein");
        return m_memory.WriteAt(offset, data, size);
    }
    size_t writes() const { return m_nWrites; }

  private:
    size_t m_nFailFrom;
    size_t m_nWrites = 0;
    MemorySink m_memory;
};

FileResult EncodeWhole(RandomAccessSink& sink, const Picture& p) {
    ExrEncoder encoder(sink);
    FileResult result = encoder.Start(p.image.Width(), p.image.Height());
    if (result.ok())
        result = encoder.WriteBand(p.data, p.image);
    if (result.ok())
        result = encoder.Finish();
    return result;
}

class ExrFile : public ::testing::Test {
  protected:
    ScratchDir scratch;
    Picture picture = Synthetic(kWidth, kHeight);
};

}  // namespace

TEST_F(ExrFile, OpenExrReadsBackEveryChannel) {
    const std::string path = scratch.Path("out.exr");
    ASSERT_TRUE(WriteExrFile(path, picture.data, picture.image).ok());
    const ReadBack read = ReadExr(path);

    const Imath::Box2i window(Imath::V2i(0, 0), Imath::V2i(kWidth - 1, kHeight - 1));
    EXPECT_EQ(read.header.dataWindow(), window);
    EXPECT_EQ(read.header.displayWindow(), window);
    EXPECT_EQ(read.header.pixelAspectRatio(), 1.0f);
    EXPECT_EQ(read.header.compression(), Imf::ZIP_COMPRESSION);
    EXPECT_EQ(read.header.lineOrder(), Imf::INCREASING_Y);
    std::vector<std::pair<std::string, Imf::PixelType>> channels;
    for (auto c = read.header.channels().begin(); c != read.header.channels().end(); ++c)
        channels.emplace_back(c.name(), c.channel().type);
    const std::vector<std::pair<std::string, Imf::PixelType>> expected = {
        {"B", Imf::HALF}, {"DEX", Imf::FLOAT}, {"DEY", Imf::FLOAT}, {"G", Imf::HALF},
        {"N", Imf::UINT}, {"NF", Imf::FLOAT},  {"R", Imf::HALF},    {"T", Imf::FLOAT},
    };
    EXPECT_EQ(channels, expected);

    EXPECT_TRUE(read.n == picture.data.count);
    ExpectSameBits(read.nf, picture.data.fraction, "NF");
    ExpectSameBits(read.t, picture.data.phase, "T");
    ExpectSameBits(read.dex, picture.data.deRe, "DEX");
    ExpectSameBits(read.dey, picture.data.deIm, "DEY");
    ASSERT_EQ(read.r.size(), picture.image.PixelCount());
    for (size_t i = 0; i < read.r.size(); ++i) {
        const uint32_t p = picture.image.bits[i];
        ExpectLinear(read.r[i], (p >> 16) & 0xFF, i);
        ExpectLinear(read.g[i], (p >> 8) & 0xFF, i);
        ExpectLinear(read.b[i], p & 0xFF, i);
    }
    EXPECT_EQ(float(read.r[0]), 0.0f);
    EXPECT_EQ(float(read.b[1]), 1.0f);
}

TEST_F(ExrFile, ExrheaderListsTheChannels) {
    const std::string path = scratch.Path("out.exr");
    ASSERT_TRUE(WriteExrFile(path, picture.data, picture.image).ok());
    const CommandOutput header = RunCommand("exrheader " + Quote(path) + " 2>&1");
    ASSERT_EQ(header.status, 0) << header.out;
    const std::pair<const char*, const char*> channels[] = {
        {"N", "32-bit unsigned integer"}, {"NF", "32-bit floating-point"},
        {"T", "32-bit floating-point"},   {"DEX", "32-bit floating-point"},
        {"DEY", "32-bit floating-point"}, {"R", "16-bit floating-point"},
        {"G", "16-bit floating-point"},   {"B", "16-bit floating-point"},
    };
    for (const auto& [name, type] : channels) {
        EXPECT_NE(header.out.find(std::string("\n    ") + name + ", " + type), std::string::npos)
            << name << "\n"
            << header.out;
    }
    EXPECT_NE(header.out.find("zip, multi-scanline blocks"), std::string::npos) << header.out;
}

// The file is the same whatever the bands it is written in, across the library's blocks of
// 16 rows or not.
TEST_F(ExrFile, BandsMakeTheWholeImagesFile) {
    ASSERT_TRUE(WriteExrFile(scratch.Path("whole.exr"), picture.data, picture.image).ok());
    const std::string whole = Slurp(scratch.Path("whole.exr"));
    for (int32_t rows : {1, 3, 16, 17, kHeight}) {
        const std::string path = scratch.Path("bands-" + std::to_string(rows) + ".exr");
        ASSERT_TRUE(WriteInBands(path, picture, rows).ok()) << rows;
        EXPECT_TRUE(Slurp(path) == whole) << rows;
    }
}

// Bands that do not fit the file are refused before the library reads them, and a file
// short of rows is not completed. A size the library refuses is told in French.
TEST_F(ExrFile, MisfitBandsAreRefused) {
    const Picture narrow = Synthetic(kWidth - 1, 4);
    const Picture tall = Synthetic(kWidth, kHeight + 1);
    Picture mixed = Synthetic(kWidth, 4);
    mixed.data = Band(picture, 0, 5).data;
    const std::pair<const Picture*, const char*> cases[] = {
        {&narrow, "narrow"}, {&tall, "tall"}, {&mixed, "mixed"}};
    for (const auto& [band, name] : cases) {
        MemorySink sink;
        ExrEncoder encoder(sink);
        ASSERT_TRUE(encoder.Start(kWidth, kHeight).ok());
        EXPECT_EQ(encoder.WriteBand(band->data, band->image).message,
                  "Impossible d'écrire l'image OpenEXR : la bande ne correspond pas à l'image.")
            << name;
    }
    MemorySink sink;
    ExrEncoder encoder(sink);
    EXPECT_EQ(encoder.WriteBand(picture.data, picture.image).message, "Fichier non ouvert.");
    ASSERT_TRUE(encoder.Start(kWidth, kHeight).ok());
    const Picture top = Band(picture, 0, 20);
    ASSERT_TRUE(encoder.WriteBand(top.data, top.image).ok());
    EXPECT_EQ(encoder.Finish().message,
              "Impossible d'écrire l'image OpenEXR : des lignes de l'image manquent.");

    ExrEncoder empty(sink);
    EXPECT_EQ(empty.Start(kWidth, 0).message,
              "Impossible d'écrire l'image OpenEXR : la bibliothèque OpenEXR a échoué.");
}

// A failure of any one write, the table of offsets written last included, is the sink's.
TEST_F(ExrFile, AFailingSinkIsReported) {
    FailingSink counting(std::numeric_limits<size_t>::max());
    ASSERT_TRUE(EncodeWhole(counting, picture).ok());
    ASSERT_GT(counting.writes(), 3u);
    for (size_t failFrom = 0; failFrom < counting.writes(); ++failFrom) {
        FailingSink failing(failFrom);
        EXPECT_EQ(EncodeWhole(failing, picture).message, "disque plein") << failFrom;
    }
}

// Nothing is left of a file that could not be written; a file it would have replaced stays.
TEST_F(ExrFile, AFailedWriteLeavesNoFile) {
    std::ofstream(scratch.Path("plain")) << "old";
    const std::pair<std::string, std::string> cases[] = {
        {scratch.Path("missing/out.exr"),
         "Impossible de créer « " + scratch.Path("missing/out.exr") + " » : "},
        {scratch.Path("plain/out.exr"),
         "Impossible de créer « " + scratch.Path("plain/out.exr") + " » : "},
        // A device is refused before anything is written: the offsets' table goes back.
        {"/dev/full",
         "Impossible d'écrire « /dev/full » : ce format revient en arrière dans le "
         "fichier, ce qu'un tube ou un périphérique ne permet pas."},
    };
    for (const auto& [path, message] : cases) {
        FileResult result = WriteExrFile(path, picture.data, picture.image);
        EXPECT_EQ(result.message.substr(0, message.size()), message) << result.message;
    }
    EXPECT_EQ(scratch.FileCount(), 1u);
    EXPECT_EQ(Slurp(scratch.Path("plain")), "old");
}

TEST_F(ExrFile, AFullDiscLeavesTheOldFileAndNoTemporary) {
    const std::string path = scratch.Path("out.exr");
    ASSERT_TRUE(WriteExrFile(path, picture.data, picture.image).ok());
    const uint64_t size = std::filesystem::file_size(path);
    for (uint64_t limit : {uint64_t(0), uint64_t(100), size / 2, size - 1}) {
        std::ofstream(path) << "old";
        FileResult result;
        {
            FileSizeLimit full(limit);
            result = WriteInBands(path, picture, 7);
        }
        EXPECT_EQ(result.message, "Impossible d'écrire « " + path + " » : fichier trop grand.")
            << limit;
        EXPECT_EQ(Slurp(path), "old") << limit;
        EXPECT_EQ(scratch.FileCount(), 1u) << limit;
    }
}

// A writer discarded, or destroyed before its commit, leaves the path as it was.
TEST_F(ExrFile, ADiscardedWriterLeavesNothing) {
    for (bool discard : {true, false}) {
        ExrFileWriter writer(scratch.Path("out.exr"));
        ASSERT_TRUE(writer.Open(kWidth, kHeight).ok());
        const Picture top = Band(picture, 0, 20);
        ASSERT_TRUE(writer.WriteBand(top.data, top.image).ok());
        if (discard) {
            writer.Discard();
            EXPECT_EQ(scratch.FileCount(), 0u);
        }
    }
    EXPECT_EQ(scratch.FileCount(), 0u);
}
