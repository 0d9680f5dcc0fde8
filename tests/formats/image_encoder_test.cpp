// The PNG, TIFF and JPEG files, read back by readers of their own (ImageMagick, libjpeg's
// djpeg, pngcheck, tiffinfo), and the view a PNG carries.

#include "image_encoder.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "bitmap_file.h"
#include "codec_error_text.h"
#include "deep_fra_file.h"
#include "fra_file.h"
#include "image_description.h"
#include "kernels.h"
#include "png_view_file.h"
#include "render_worker.h"
#include "scratch_dir.h"
#include "video_probe.h"

namespace {

// A coloured view with sharp bands and an odd size, so rows and columns cannot be swapped
// or padded unnoticed.
FractalParams TestView() {
    // At 97 pixels of three bytes a row holds 291 bytes, which is not a multiple of four, so a row
    // padded to four bytes would shift everything after it in the comparisons below.
    FractalParams p = DefaultParams();
    p.width = 97;
    p.height = 61;
    p.x1 = -1.9, p.x2 = 0.6, p.y1 = -0.9, p.y2 = 0.75;
    p.quality = 1;
    p.reserved65[3] = 7;  // carried as it is, like a file's reserved bytes
    return p;
}

// Uses EXPECT rather than ASSERT because a function that returns a value cannot hold a fatal
// assertion. A failed Create is therefore recorded and the rendering still goes ahead.
DibImage Rendered(const FractalParams& p) {
    DibImage image;
    EXPECT_TRUE(image.Create(p.width, p.height));
    RenderImage(p, image);
    return image;
}

// R, G, B of every pixel, top row first.
std::string RgbBytes(const DibImage& image) {
    std::string rgb;
    for (int32_t y = 0; y < image.Height(); ++y) {
        for (int32_t x = 0; x < image.Width(); ++x) {
            const uint32_t p = image.Pixel(x, y);
            // A pixel holds red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, and each
            // cast keeps the low eight bits: 0x00123456 gives the bytes 12, 34, 56 in hexadecimal.
            // The top byte is dropped.
            rgb += char(p >> 16), rgb += char(p >> 8), rgb += char(p);
        }
    }
    return rgb;
}

// The pixels as ImageMagick decodes them, 8-bit R, G, B, top row first.
std::string MagickRgb(const std::string& path) {
    // The rgb output has no header, and the depth option makes every sample one byte, so the
    // result lines up with RgbBytes. If the command fails its error text is discarded and the
    // missing bytes make the caller's comparison fail.
    return RunCommand("convert " + Quote(path) + " -depth 8 rgb:- 2>/dev/null").out;
}

// The pixels of a P6 PPM file without its header.
std::string PpmPixels(const std::string& ppm, int32_t width, int32_t height) {
    // The pixels are counted back from the end, so the header's length need not be known. A 97 x
    // 61 picture takes 97 * 61 * 3 = 17751 bytes. Shorter output, as from a failed command, gives
    // an empty string.
    const size_t size = size_t(width) * size_t(height) * 3;
    return ppm.size() >= size ? ppm.substr(ppm.size() - size) : std::string();
}

// Mean absolute difference per colour byte, from 0 for equal strings to 255. Unequal lengths are
// recorded as a failure, and the sum then covers only the common part.
double MeanDifference(const std::string& a, const std::string& b) {
    EXPECT_EQ(a.size(), b.size());
    double sum = 0;
    // The bytes pass through uint8_t because char may be signed: 0xFF against 0x00 must count 255,
    // not 1.
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        sum += std::abs(int(uint8_t(a[i])) - int(uint8_t(b[i])));
    // With nothing to compare the result is the largest possible difference, so a decoder that
    // produced no output cannot pass a limit such as 3.0, and there is no division by zero.
    return a.empty() ? 255 : sum / double(a.size());
}

// Reads in binary so that no byte is translated. A file that cannot be opened gives an empty
// string, not an error.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Fails every write from the given byte on.
class FailingSink : public RandomAccessSink {
  public:
    explicit FailingSink(uint64_t limit) : m_limit(limit) {}
    FileResult WriteAt(uint64_t offset, const void* data, size_t size) override {
        // A write that crosses the limit is refused whole and nothing of it is kept. With a limit
        // of 40, eight bytes at offset 32 end at 40 and pass, while eight at 33 end at 41 and
        // fail.
        if (offset + size > m_limit)
            return FileResult::Failure(FileErrorKind::Write, "disque plein");
        return m_memory.WriteAt(offset, data, size);
    }

  private:
    uint64_t m_limit;
    MemorySink m_memory;
};

// The name serves three times: as the suffix of the file written, as the last part of the test's
// name and as the text GoogleTest prints for the parameter.
struct FormatCase {
    const char* name;
    ImageFormat format;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FormatCase. Without it a failure would show the parameter as raw bytes.
void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.name;
}

// GoogleTest builds a new fixture for each test, so each has its own directory and picture.
// Members are initialised in the order they are declared, and description and image are both made
// from view, so view must stay ahead of them. The tests written with TEST_F have no parameter and
// must not call GetParam().
class ImageFiles : public ::testing::TestWithParam<FormatCase> {
  protected:
    ScratchDir scratch;
    FractalParams view = TestView();
    std::string description = EncodeViewFile(FractalView(view));
    DibImage image = Rendered(view);
};

}  // namespace

TEST(ImageFormatOfName, SuffixNamesTheFormatInAnyCase) {
    // Only the suffix at the very end of the name counts. A name that is just "png", a suffix
    // within a directory's name ("x.png/out") or one followed by another ("a.png.bak") falls to
    // the bitmap, as does an unknown suffix.
    const std::pair<const char*, ImageFormat> cases[] = {
        {"a.png", ImageFormat::kPng},          {"a.PNG", ImageFormat::kPng},
        {"a.tif", ImageFormat::kTiff},         {"dir/b.TiFf", ImageFormat::kTiff},
        {"a.jpg", ImageFormat::kJpeg},         {"a.JPEG", ImageFormat::kJpeg},
        {"a.bmp", ImageFormat::kBitmap},       {"a.gif", ImageFormat::kBitmap},
        {"png", ImageFormat::kBitmap},         {"x.png/out", ImageFormat::kBitmap},
        {"/dev/stdout", ImageFormat::kBitmap}, {"a.png.bak", ImageFormat::kBitmap},
    };
    for (const auto& [name, format] : cases)
        EXPECT_EQ(ImageFormatOfName(name), format) << name;
}

TEST_P(ImageFiles, AnIndependentReaderSeesTheDocumentsPixels) {
    const std::string path = scratch.Path(std::string("out.") + GetParam().name);
    ASSERT_TRUE(WriteImageFile(path, GetParam().format, image, description).ok());
    const std::string expected = RgbBytes(image);
    // JPEG loses detail, so its pixels can only be close to the originals: two decoders must each
    // stay under a mean difference of 3 in 255. The other formats must return every byte.
    if (GetParam().format == ImageFormat::kJpeg) {
        const std::string djpeg =
            PpmPixels(RunCommand("djpeg -pnm " + Quote(path)).out, view.width, view.height);
        EXPECT_LT(MeanDifference(djpeg, expected), 3.0);
        EXPECT_LT(MeanDifference(MagickRgb(path), expected), 3.0);
    } else {
        // Comparing inside EXPECT_TRUE keeps a failure from printing two strings of 17751 bytes.
        EXPECT_TRUE(MagickRgb(path) == expected);
    }
}

// The lambda turns the parameter's index in the test names into its format, as in
// Formats/ImageFiles.AFailedWriteLeavesNoFile/png. GoogleTest requires these names to be unique
// and free of punctuation such as dots.
INSTANTIATE_TEST_SUITE_P(Formats, ImageFiles,
                         ::testing::Values(FormatCase{"png", ImageFormat::kPng},
                                           FormatCase{"tif", ImageFormat::kTiff},
                                           FormatCase{"jpg", ImageFormat::kJpeg}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageFiles, PngIsValidAndCarriesTheView) {
    const std::string path = scratch.Path("out.png");
    ASSERT_TRUE(WriteImageFile(path, ImageFormat::kPng, image, description).ok());
    // With -t pngcheck prints the text chunks too, so one run checks both the file's structure,
    // through the exit status, and the description's keyword and digits.
    CommandOutput check = RunCommand("pngcheck -t " + Quote(path));
    EXPECT_EQ(check.status, 0) << check.out;
    EXPECT_NE(check.out.find("Zelvan:"), std::string::npos) << check.out;
    EXPECT_NE(check.out.find(DescriptionText(description)), std::string::npos) << check.out;

    FractalParams read = DefaultParams();
    // Starts out filled, so that finding it empty afterwards proves the reader cleared it for a
    // view that is not deep.
    std::optional<DeepView> deep = DeepViewFromParams(view);
    Colouring colouring;
    ASSERT_TRUE(ReadPngDescriptionFile(path, read, deep).ok());
    // Comparing the encoded records covers whatever a file would store of the view, without naming
    // the fields one by one.
    EXPECT_EQ(EncodeFractalFile(read), EncodeFractalFile(view));
    EXPECT_FALSE(deep);
}

TEST_F(ImageFiles, TiffCarriesTheViewInItsDescription) {
    const std::string path = scratch.Path("out.tif");
    ASSERT_TRUE(WriteImageFile(path, ImageFormat::kTiff, image, description).ok());
    // The error stream is joined to the output so that a complaint from tiffinfo appears in the
    // failure message.
    CommandOutput info = RunCommand("tiffinfo " + Quote(path) + " 2>&1");
    EXPECT_EQ(info.status, 0) << info.out;
    EXPECT_NE(info.out.find("Image Width: 97 Image Length: 61"), std::string::npos) << info.out;
    // The TIFF tag has no keyword of its own, so the text itself begins with "Zelvan " ahead of
    // the digits.
    EXPECT_NE(info.out.find("ImageDescription: Zelvan " + DescriptionText(description)),
              std::string::npos)
        << info.out;
    EXPECT_NE(info.out.find("Bits/Sample: 8"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("Samples/Pixel: 3"), std::string::npos) << info.out;
}

// A bitmap written row by row is exactly the bitmap of the whole image.
TEST_F(ImageFiles, BitmapRowsMakeTheSameFile) {
    ASSERT_TRUE(WriteBitmapFile(scratch.Path("whole.bmp"), image).ok());
    // WriteBitmapFile is given no description while the encoder is, so equal bytes also show that
    // the bitmap encoder leaves the description out of its file.
    MemorySink rows;
    FileResult result;
    auto encoder =
        MakeImageEncoder(ImageFormat::kBitmap, rows, view.width, view.height, description, result);
    ASSERT_TRUE(encoder) << result.message;
    // Rows are handed over from the top one down, each exactly once, and Finish comes after the
    // last.
    for (int32_t y = 0; y < view.height; ++y)
        ASSERT_TRUE(encoder->WriteRow(image.Row(y)).ok());
    ASSERT_TRUE(encoder->Finish().ok());
    EXPECT_TRUE(rows.bytes() == Slurp(scratch.Path("whole.bmp")));
}

// A sink that fails at any point gives the sink's reason, from every encoder.
TEST_P(ImageFiles, AFailingSinkIsReported) {
    // A first encoding into memory gives the file's full length, from which the failing limits are
    // worked out.
    MemorySink whole;
    ASSERT_TRUE(EncodeImage(GetParam().format, whole, image, description).ok());
    // The limits strike at the first byte, early in the file, halfway, and at the last byte alone.
    // In the last case everything but the end can be written, so an encoder that ignored errors in
    // its closing writes would be caught.
    for (uint64_t limit : {uint64_t(0), uint64_t(40), whole.bytes().size() / 2,
                           uint64_t(whole.bytes().size() - 1)}) {
        FailingSink failing(limit);
        FileResult result = EncodeImage(GetParam().format, failing, image, description);
        EXPECT_FALSE(result.ok()) << limit;
        EXPECT_EQ(result.message, "disque plein") << limit;
    }
}

TEST_P(ImageFiles, AFailedWriteLeavesNoFile) {
    // The directory "missing" is never made, so the file cannot be created. The count at the end
    // shows that no partial or temporary file stays behind in the scratch directory.
    const std::string path = scratch.Path(std::string("missing/out.") + GetParam().name);
    FileResult result = WriteImageFile(path, GetParam().format, image, description);
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.message.find("Impossible de créer"), std::string::npos) << result.message;
    EXPECT_EQ(scratch.FileCount(), 0u);
}

TEST(ImageFileLimits, JpegRefusesSidesBeyondItsFormat) {
    MemorySink sink;
    FileResult result;
    // JPEG stores each side in 16 bits, so 65535 is the most its header can hold and 70000 cannot
    // fit. The refusal comes as a null encoder with the reason in result, before any row is given.
    EXPECT_FALSE(MakeImageEncoder(ImageFormat::kJpeg, sink, 70000, 1,
                                  EncodeViewFile(FractalView(DefaultParams())), result));
    EXPECT_NE(result.message.find("trop grande pour le format JPEG"), std::string::npos);
}

// An image of no rows is one every library refuses itself: its own reason, English, stays
// out of the message.
TEST(ImageFileLimits, ALibrarysOwnFailureIsToldInFrench) {
    const std::pair<ImageFormat, const char*> cases[] = {
        {ImageFormat::kPng, "Impossible d'écrire l'image PNG : la bibliothèque libpng a échoué."},
        {ImageFormat::kTiff,
         "Impossible d'écrire l'image TIFF : la bibliothèque libtiff a échoué."},
        {ImageFormat::kJpeg,
         "Impossible d'écrire l'image JPEG : la bibliothèque libjpeg a échoué."},
    };
    for (const auto& [format, message] : cases) {
        MemorySink sink;
        FileResult result;
        auto encoder =
            MakeImageEncoder(format, sink, 5, 0, EncodeViewFile(FractalView(TestView())), result);
        // A library may refuse the empty image when the encoder is made or only when it is
        // finished. Finish is called only if the first step succeeded, so result holds the first
        // failure and a null encoder is never used.
        if (encoder && result.ok())
            result = encoder->Finish();
        EXPECT_EQ(result.message, message);
    }
}

// The libraries' texts for running out of memory, as they word them; any other failure is
// the caller's own reason.
TEST(ImageFileLimits, RunningOutOfMemoryIsToldApart) {
    const std::pair<const char*, const char*> cases[] = {
        {"insufficient memory", "mémoire insuffisante"},
        {"Out of memory", "mémoire insuffisante"},
        {"Failed to allocate memory for to read TIFF directory (0 elements of 12 bytes each)",
         "mémoire insuffisante"},
        {"No space for output buffer", "mémoire insuffisante"},
        {"Invalid IHDR data", "raison de l'appelant"},
        {"IHDR: CRC error", "raison de l'appelant"},
        {nullptr, "raison de l'appelant"},
    };
    // Writing a null char pointer to a stream is undefined, hence the substitute text for the case
    // without a message.
    for (const auto& [message, reason] : cases)
        EXPECT_EQ(CodecFailureReason(message, "raison de l'appelant"), reason)
            << (message ? message : "(aucun)");
}

TEST(PngDescription, PngsWithoutAViewAreRefusedInFrench) {
    ScratchDir scratch;
    const std::string plain = scratch.Path("plain.png");
    // A sound PNG from another program, which fails only for want of a description.
    ASSERT_EQ(RunCommand("convert -size 4x3 xc:red " + Quote(plain)).status, 0);
    std::ofstream(scratch.Path("text.png")) << "pas une image";
    MemorySink sink;
    ASSERT_TRUE(EncodeImage(ImageFormat::kPng, sink, Rendered(TestView()),
                            EncodeViewFile(FractalView(TestView())))
                    .ok());
    // The PNG signature takes 8 bytes and the header chunk 25, so 40 bytes hold the whole header
    // and stop 7 bytes into the next chunk.
    std::ofstream(scratch.Path("cut.png"), std::ios::binary) << sink.bytes().substr(0, 40);
    std::string bad = sink.bytes();
    // The width is the big-endian number in bytes 16 to 19, after the signature and the chunk's
    // length and type. Flipping the low bit of byte 17 turns 97 into 97 + 65536 = 65633, which the
    // stored CRC no longer matches.
    bad[17] ^= 1;  // the header's width, its CRC left alone
    std::ofstream(scratch.Path("crc.png"), std::ios::binary) << bad;

    const std::pair<const char*, const char*> cases[] = {
        {"plain.png", "ne contient pas de description Zelvan"},
        {"text.png", "n'est pas une image PNG"},
        {"cut.png", "est incomplète"},
        {"crc.png", "est illisible : ses données sont endommagées."},
        {"absent.png", "Impossible d'ouvrir"},
    };
    for (const auto& [name, message] : cases) {
        FractalParams params = DefaultParams();
        std::optional<DeepView> deep;
        Colouring colouring;
        FileResult result = ReadPngDescriptionFile(scratch.Path(name), params, deep);
        EXPECT_FALSE(result.ok()) << name;
        EXPECT_NE(result.message.find(message), std::string::npos)
            << name << ": " << result.message;
        // A refused file must leave the caller's parameters as they were.
        EXPECT_EQ(params, DefaultParams()) << name;
    }
}

TEST(PngDescription, TextDecodesOnlyWholeDigitPairs) {
    const FractalParams view = TestView();
    const std::string record = EncodeViewFile(FractalView(view));
    FractalParams read = DefaultParams();
    std::optional<DeepView> deep;
    Colouring colouring;
    ASSERT_TRUE(DecodeDescriptionText(DescriptionText(record), "v", read, deep, colouring).ok());
    EXPECT_EQ(EncodeFractalFile(read), EncodeFractalFile(view));
    EXPECT_FALSE(deep);
    std::string upper = DescriptionText(record);
    // Digits are accepted in capitals as well, in case another program changed them.
    for (char& c : upper)
        c = char(std::toupper(c));
    EXPECT_TRUE(DecodeDescriptionText(upper, "v", read, deep, colouring).ok());
    // Refused in turn: no text, an odd number of digits, one byte more than a record, and letters
    // just past the last hexadecimal digit.
    for (const std::string& text : {std::string(), DescriptionText(record).substr(1),
                                    DescriptionText(record) + "00", std::string(176, 'g')}) {
        EXPECT_FALSE(DecodeDescriptionText(text, "v", read, deep, colouring).ok()) << text;
    }
}

// A deep view's description is its whole file of version 2, read back as a deep view; one
// cut short, or longer than any deep view's file, is refused and changes nothing.
TEST(PngDescription, ADeepViewsDescriptionIsItsWholeFile) {
    const FractalParams view = TestView();
    DeepView deepView = DeepViewFromParams(view);
    deepView.extent = FloatExp(1e-20);
    // Fitted after the extent is changed, since the precision has to suit the new, much smaller
    // extent.
    FitPrecision(deepView);
    const std::string file = EncodeDeepFractalFile(view, deepView);
    // Makes sure the sample is longer than a plain record, so that the decoder really meets the
    // deep form.
    ASSERT_GT(file.size(), FRACTAL_FILE_SIZE);
    FractalParams read = DefaultParams();
    std::optional<DeepView> deep;
    Colouring colouring;
    ASSERT_TRUE(DecodeDescriptionText(DescriptionText(file), "v", read, deep, colouring).ok());
    ASSERT_TRUE(deep);
    EXPECT_EQ(EncodeDeepFractalFile(read, *deep), file);

    // The highest limit is read, one more is refused with the file's message.
    for (const uint32_t limit : {kMaxDeepIterations, kMaxDeepIterations + 1, 0xFFFFFFFFu}) {
        DeepView greedy = deepView;
        // Only the limit differs from the view accepted above, so it alone can cause the refusal.
        // 0xFFFFFFFF is the largest value 32 bits can hold.
        greedy.maxIter = limit;
        FractalParams untouched = DefaultParams();
        std::optional<DeepView> none;
        Colouring colouringUnused;
        const FileResult result =
            DecodeDescriptionText(DescriptionText(EncodeDeepFractalFile(view, greedy)), "v.png",
                                  untouched, none, colouringUnused);
        // A successful result has an empty message. The name passed to the decoder opens the
        // message of a refused one.
        EXPECT_EQ(result.message, limit == kMaxDeepIterations
                                      ? ""
                                      : "v.png : Nombre d'itérations trop grand : " +
                                            std::to_string(limit) + " (1000000000 au plus).");
        EXPECT_EQ(none.has_value(), limit == kMaxDeepIterations);
    }

    std::string tooLong = DescriptionText(file);
    // Two digits over the limit is one whole byte too many. The other text lacks its last two
    // digits, one byte.
    tooLong.resize(kMaxDescriptionDigits + 2, '0');
    for (const std::string& text :
         {DescriptionText(file).substr(0, 2 * file.size() - 2), tooLong}) {
        // Made anew for each text, so that the checks below see what that one refusal did.
        FractalParams untouched = DefaultParams();
        std::optional<DeepView> none;
        Colouring colouringUnused;
        EXPECT_FALSE(DecodeDescriptionText(text, "v", untouched, none, colouringUnused).ok())
            << text.size();
        EXPECT_EQ(untouched, DefaultParams());
        EXPECT_FALSE(none);
    }
}

namespace {

// A 1 x 1 PNG whose description chunk is of the given kind (libpng's compression field:
// tEXt, zTXt, iTXt plain or compressed), written by libpng itself.
void WritePngWithText(const std::string& path, int compression, const std::string& text) {
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, 1, 1, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Zeroed, so the language fields that only iTXt uses stay null, which libpng takes as empty.
    png_text chunk{};
    chunk.compression = compression;
    // The fields of png_text are not const, but png_set_text copies the strings, so casting the
    // const away changes nothing of the caller's.
    chunk.key = const_cast<char*>(kPngDescriptionKey);
    chunk.text = const_cast<char*>(text.c_str());
    // libpng numbers both iTXt kinds from PNG_ITXT_COMPRESSION_NONE up and the tEXt and zTXt kinds
    // below it, and keeps the length of iTXt text in a field of its own.
    if (compression >= PNG_ITXT_COMPRESSION_NONE)
        chunk.itxt_length = text.size();
    else
        chunk.text_length = text.size();
    // Set before png_write_info, which writes the text chunk ahead of the pixels.
    png_set_text(png, info, &chunk, 1);
    png_write_info(png, info);
    png_byte row[3] = {1, 2, 3};
    png_write_row(png, row);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

}  // namespace

// Whichever text chunk another program keeps the description in, the view comes back: a
// record's and a deep view's.
TEST(PngDescription, EveryKindOfTextChunkCarriesTheView) {
    ScratchDir scratch;
    const FractalParams view = TestView();
    DeepView deepView = DeepViewFromParams(view);
    deepView.extent = FloatExp(1e-20);
    FitPrecision(deepView);
    const std::string files[] = {EncodeViewFile(FractalView(view)),
                                 EncodeDeepFractalFile(view, deepView)};
    const std::pair<int, const char*> chunks[] = {{PNG_TEXT_COMPRESSION_NONE, "tEXt"},
                                                  {PNG_TEXT_COMPRESSION_zTXt, "zTXt"},
                                                  {PNG_ITXT_COMPRESSION_NONE, "iTXt"},
                                                  {PNG_ITXT_COMPRESSION_zTXt, "compressed iTXt"}};
    for (const std::string& file : files) {
        for (const auto& [compression, name] : chunks) {
            // The second file's PNGs take the same names as the first's and replace them, since
            // they are opened with "wb".
            const std::string path = scratch.Path(std::string(name) + ".png");
            WritePngWithText(path, compression, DescriptionText(file));
            FractalParams read = DefaultParams();
            std::optional<DeepView> deep;
            const FileResult result = ReadPngDescriptionFile(path, read, deep);
            ASSERT_TRUE(result.ok()) << name << ": " << result.message;
            // Which encoding to compare follows from what was read. A record wrongly read as a
            // deep view, or the reverse, would encode to other bytes and fail.
            EXPECT_EQ(deep ? EncodeDeepFractalFile(read, *deep) : EncodeViewFile(FractalView(read)),
                      file)
                << name;
        }
    }
}
