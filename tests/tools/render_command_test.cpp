/*
 * Runs the render command inside the test process, with string streams for its two outputs, and
 * checks exit status, messages and the files left on disc. Each test writes its descriptions into
 * a fresh folder, calls Run, then reads the result back as raw bytes. Bitmaps are held against an
 * image computed by ReferenceImage or against another run of the command; posters against rows
 * collected straight from RenderPoster. Refused runs must return 1, explain themselves on the
 * error stream and leave the folder's entry count as it was.
 */
#include "render_command.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "fra_file.h"
#include "image_description.h"
#include "kernels.h"
#include "png_view_file.h"
#include "poster.h"
#include "render_reference.h"
#include "render_worker.h"
#include "video_probe.h"

namespace fs = std::filesystem;

namespace {

class RenderCommand : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side apart. Tests within one
        // process take the same path in turn, so leftovers are removed before the folder is made,
        // or the file counts would be off.
        dir = fs::temp_directory_path() / ("zelvan-render-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Path(const std::string& name) const { return (dir / name).string(); }

    // Returns the path so that the call can stand inside a command's argument list. A failed write
    // is an EXPECT, since ASSERT needs a function returning void.
    std::string WriteFra(const std::string& name, const FractalParams& p) {
        EXPECT_TRUE(WriteFractalFile(Path(name), p).ok());
        return Path(name);
    }
    // The temporary stream is closed at the end of its statement, so the bytes are in the file
    // before the path is handed out.
    std::string WriteRaw(const std::string& name, const std::string& bytes) {
        std::ofstream(Path(name), std::ios::binary) << bytes;
        return Path(name);
    }

    // Clears both streams first, so out and err hold the text of the latest run alone. Progress is
    // left at its default; ProgressOnlyWhenAsked calls RunRenderCommand itself to turn it on.
    int Run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        return RunRenderCommand(args, out, err);
    }

    // Only the inputs the test wrote: no output, no temporary file.
    size_t FileCount() const { return size_t(std::distance(fs::directory_iterator(dir), {})); }

    fs::path dir;
    std::ostringstream out, err;
};

// A file that cannot be opened reads as an empty string, so callers check the size or the exit
// status before they index into the bytes.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

}  // namespace

TEST_F(RenderCommand, OutputIsTheReferenceImageBitForBit) {
    FractalParams p = DefaultParams();
    p.width = 123;
    p.height = 77;
    p.quality = 1;
    p.exponent = 5;
    p.isJulia = 1;
    p.juliaRe = 0.35;
    p.juliaIm = 0.2;
    p.grayscale = 1;
    ASSERT_EQ(Run({WriteFra("in.fra", p), Path("out.bmp"), "--stats"}), 0) << err.str();
    std::string bmp = Slurp(Path("out.bmp"));
    // 54 header bytes, then 4 bytes a pixel with no padding: 54 + 123 × 77 × 4 = 37938. The size
    // must be settled here, as the loop below reads at computed offsets.
    ASSERT_EQ(bmp.size(), 54u + 123 * 77 * 4);
    std::vector<uint32_t> expected = ReferenceImage(p);
    // Image row 0 starts at 54 + 76 × 492 = 37446 and row 76 at 54. Comparing memory with file
    // bytes relies on a little-endian machine, where a pixel lies as blue, green, red and a top
    // byte.
    for (int32_t y = 0; y < p.height; ++y) {
        // The file holds the bottom row first.
        const char* row = bmp.data() + 54 + size_t(p.height - 1 - y) * 123 * 4;
        ASSERT_EQ(std::memcmp(row, &expected[size_t(y) * 123], 123 * 4), 0) << "row " << y;
    }
    // Only the labels of the iteration count and the time are looked for; the time differs from
    // run to run.
    EXPECT_NE(err.str().find("taille 123x77, qualité 1, itérations "), std::string::npos);
    EXPECT_NE(err.str().find(", microsecondes "), std::string::npos) << err.str();
    EXPECT_NE(err.str().find(", itérations/s "), std::string::npos);
}

// Descriptions covering what a file may hold: every size shape, quality, colouring and
// far-away windows; each output must equal the reference image.
TEST_F(RenderCommand, EveryKindOfDescriptionRendersExactly) {
    struct Case {
        int32_t width, height, quality;
        uint32_t exponent;
        bool julia, grey, invert;
        uint32_t infinite;
        double x1, y1, x2, y2;
    } cases[] = {
        {1, 1, 0, 2, false, false, false, kAutoInfiniteColor, -2, -2, 2, 2},
        {1, 40, 1, 3, true, false, false, kAutoInfiniteColor, -1.5, -1.5, 1.5, 1.5},
        {40, 1, 2, 4, false, true, false, kAutoInfiniteColor, -2, -0.1, 1, 0.1},
        {33, 21, 0, 6, true, true, true, kAutoInfiniteColor, -1.2, -1, 1.2, 1},
        {25, 25, 1, 7, false, false, true, 0x000000FF, -1.5, -1.5, 1.5, 1.5},
        {25, 25, 2, 9, true, false, false, 0x00FFFFFF, -1.3, -1.3, 1.3, 1.3},
        {30, 30, 0, 1, true, false, false, kAutoInfiniteColor, -3, -3, 3, 3},
        {30, 20, 2, 2, false, false, false, kAutoInfiniteColor, -0.7436439, 0.1318259, -0.7436438,
         0.13182597},
        {20, 20, 0, 10, false, false, false, kAutoInfiniteColor, 1e10, 1e10, 1e10 + 1e5,
         1e10 + 1e5},
    };
    for (const Case& c : cases) {
        // Starts from the defaults in each turn, so nothing set for one case carries over to the
        // next.
        FractalParams p = DefaultParams();
        p.width = c.width, p.height = c.height, p.quality = c.quality;
        p.exponent = c.exponent;
        p.isJulia = c.julia, p.grayscale = c.grey, p.invert = c.invert;
        p.infiniteColor = c.infinite;
        p.juliaRe = -0.12, p.juliaIm = 0.75;
        p.x1 = c.x1, p.y1 = c.y1, p.x2 = c.x2, p.y2 = c.y2;
        // Every case writes over the same out.bmp. The exact size below also shows that nothing of
        // a longer predecessor remains: 25x25 takes 2554 bytes where 33x21 before it took 2826.
        ASSERT_EQ(Run({WriteFra("in.fra", p), Path("out.bmp")}), 0) << err.str();
        std::string bmp = Slurp(Path("out.bmp"));
        ASSERT_EQ(bmp.size(), 54u + size_t(c.width) * size_t(c.height) * 4);
        std::vector<uint32_t> expected = ReferenceImage(p);
        for (int32_t y = 0; y < p.height; ++y) {
            const char* row = bmp.data() + 54 + size_t(p.height - 1 - y) * size_t(c.width) * 4;
            ASSERT_EQ(std::memcmp(row, &expected[size_t(y) * size_t(c.width)], size_t(c.width) * 4),
                      0)
                << c.width << "x" << c.height << " p=" << c.exponent << " row " << y;
        }
    }
}

TEST_F(RenderCommand, EveryThreadCountGivesTheSameImage) {
    FractalParams p = DefaultParams();
    p.width = 90;
    p.height = 70;
    p.quality = 1;
    const std::string in = WriteFra("in.fra", p);
    // The run without --threads is the yardstick. Whole files are compared, so the split of the
    // work must not show in a single byte.
    ASSERT_EQ(Run({in, Path("all.bmp")}), 0) << err.str();
    const std::string all = Slurp(Path("all.bmp"));
    for (const char* threads : {"1", "2", "3"}) {
        ASSERT_EQ(Run({"--threads", threads, in, Path("some.bmp")}), 0) << err.str();
        EXPECT_EQ(Slurp(Path("some.bmp")), all) << threads;
    }
}

TEST_F(RenderCommand, BadInputFailsWithAMessageAndLeavesNoFile) {
    FractalParams p = DefaultParams();
    std::string good = Slurp(WriteFra("good.fra", p));
    // Gives a default description with one thing changed, so each refusal below can be put down to
    // that change.
    auto with = [&](auto change) {
        FractalParams q = DefaultParams();
        change(q);
        return q;
    };
    // Byte 4 follows the four bytes that the magic.fra case replaces; damage to either gives the
    // same message.
    std::string version1 = good;
    version1[4] = 1;
    // No writer ever opens this pipe, so a command that opened its input in the ordinary blocking
    // way would hang here instead of failing.
    const std::string fifo = Path("pipe.fra");
    EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directories(dir / "folder.fra");
    const double inf = std::numeric_limits<double>::infinity();
    // Filling the table also writes the files. In wide.fra both ends are finite, but their
    // difference, 2e308, is beyond the largest double, about 1.8e308, and becomes infinite. In
    // huge.fra the pixels alone would take 4 × 4e18 = 1.6e19 bytes, more than a signed 64-bit
    // number holds. In thin.fra one side is over the limit while the other is 1.
    struct Case {
        std::string input;
        std::string message;
    } cases[] = {
        {WriteRaw("magic.fra", "ZELV" + good.substr(4)),
         "« " + Path("magic.fra") + " » : format de fichier inattendu."},
        {WriteRaw("version.fra", version1), "format de fichier inattendu."},
        {WriteRaw("short.fra", good.substr(0, 40)),
         "Le fichier « " + Path("short.fra") + " » est incomplet : 40 octets au lieu de 88."},
        {WriteRaw("one.fra", good.substr(0, 1)), "incomplet : 1 octet au lieu de 88."},
        {WriteRaw("empty.fra", ""), "Le fichier « " + Path("empty.fra") + " » est vide."},
        {fifo, "« " + fifo + " » : c'est un tube, pas un fichier ordinaire."},
        {Path("folder.fra"), "« " + Path("folder.fra") + " » : c'est un dossier."},
        {WriteFra("zero.fra", with([](auto& q) { q.width = 0; })),
         "Taille d'image invalide : 0 × 300"},
        {WriteFra("huge.fra", with([](auto& q) { q.width = q.height = 2000000000; })), "grande"},
        {WriteFra("thin.fra", with([](auto& q) { q.width = 1, q.height = 600000000; })),
         "Image trop grande : 1 × 600000000 pixels (32767 au plus par côté)."},
        {WriteFra("quality.fra", with([](auto& q) { q.quality = 7; })), "Qualité"},
        {WriteFra("equation.fra", with([](auto& q) { q.exponent = 11; })),
         "Équation invalide : exposant 11 (1 à 10 attendu)."},
        {WriteFra("nan.fra", with([](auto& q) { q.y1 = std::nan(""); })),
         "Valeur non finie : y1 = nan"},
        {WriteFra("wide.fra", with([](auto& q) { q.x1 = -1e308, q.x2 = 1e308; })),
         "Valeur non finie : x2 - x1 = inf"},
        {WriteFra("julia.fra", with([&](auto& q) { q.isJulia = 1, q.juliaIm = -inf; })),
         "Valeur non finie : Im(c) = -inf"},
        {Path("absent.fra"), "absent.fra"},
    };
    // Counted after the table has written its files; the pipe and the folder count as entries too.
    const size_t inputs = FileCount();
    for (const Case& c : cases) {
        EXPECT_EQ(Run({c.input, Path("out.bmp")}), 1) << c.input;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        EXPECT_EQ(FileCount(), inputs) << c.input;
    }
}

TEST_F(RenderCommand, UnwritableOutputFailsCleanly) {
    std::string in = WriteFra("in.fra", DefaultParams());
    // The folder is missing, not the right to write: the command does not create the folders on
    // the way to its output.
    EXPECT_EQ(Run({in, Path("no/such/dir/out.bmp")}), 1);
    EXPECT_NE(err.str().find("out.bmp"), std::string::npos);
}

// A TIFF, whole or as a poster, and a poster's bitmap go back over what they wrote: a pipe
// is refused before it gets a byte, even with a reader at its end. A PNG streams into it.
TEST_F(RenderCommand, FormatsThatSeekRefuseAPipe) {
    const std::string in = WriteFra("in.fra", DefaultParams());
    const std::string fifo = Path("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // O_NONBLOCK lets this open return although nobody writes yet. With a reader in place, the
    // command's own open for writing does not block either, so only its check of the format can
    // stop it.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    // The pipe takes each name in turn: the suffix names the format.
    std::string named = fifo;
    // The path comes first, then its options. The bitmap is refused only with --size.
    const std::vector<std::string> refused[] = {
        {fifo + ".tif"}, {fifo + ".tif", "--size", "40x"}, {fifo + ".bmp", "--size", "40x"}};
    for (const std::vector<std::string>& output : refused) {
        // Renaming moves the name alone: the descriptor in reader stays on the same pipe. On the
        // second turn the old and new names are equal, and the rename does nothing.
        fs::rename(named, output[0]);
        named = output[0];
        std::vector<std::string> command = {in};
        command.insert(command.end(), output.begin(), output.end());
        err.str("");
        EXPECT_EQ(Run(command), 1) << named;
        EXPECT_NE(err.str().find("Impossible d'écrire « " + named +
                                 " » : ce format revient en arrière dans le fichier, ce qu'un "
                                 "tube ou un périphérique ne permet pas."),
                  std::string::npos)
            << err.str();
        // read gives 0 when no writer holds the pipe and -1 when one does but has written nothing;
        // 1 would mean that a byte got through.
        char byte;
        EXPECT_LE(::read(reader, &byte, 1), 0) << named;
    }
    fs::rename(named, fifo + ".png");
    // The poster is kept tiny because this thread reads only after Run returns: an output larger
    // than the pipe's buffer would block the command for good.
    EXPECT_EQ(Run({in, fifo + ".png", "--size", "20x"}), 0) << err.str();
    char bytes[8];
    EXPECT_EQ(::read(reader, bytes, sizeof bytes), 8);
    ::close(reader);
}

TEST_F(RenderCommand, ArgumentsAreChecked) {
    std::string in = WriteFra("in.fra", DefaultParams());
    // Too few paths, none at all, one too many, then an option without its value, with a value out
    // of range, with one that is no number, and an unknown option.
    const std::vector<std::string> bad[] = {
        {},
        {in},
        {in, Path("a.bmp"), Path("b.bmp")},
        {in, Path("a.bmp"), "--threads"},
        {in, Path("a.bmp"), "--threads", "0"},
        {in, Path("a.bmp"), "--threads", "x"},
        {in, Path("a.bmp"), "--frobnicate"},
    };
    for (const auto& args : bad) {
        EXPECT_EQ(Run(args), 1);
        EXPECT_NE(err.str().find("--help"), std::string::npos);
    }
    // Only in.fra is there: a bad argument is found before an output is created.
    EXPECT_EQ(FileCount(), 1u);
    // Help that was asked for is a success and goes to the output stream, unlike the hint in the
    // refusals above.
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_NE(out.str().find("Usage"), std::string::npos);
}

// The output's suffix names its format, in any case; any other name is the bitmap.
TEST_F(RenderCommand, TheSuffixNamesTheFormat) {
    FractalParams p = DefaultParams();
    p.width = 40, p.height = 30;
    const std::string in = WriteFra("in.fra", p);
    ASSERT_EQ(Run({in, Path("out.bmp")}), 0) << err.str();
    const std::string bitmap = Slurp(Path("out.bmp"));
    // The TIFF mark ends in a zero byte, so its length is given; built from the bare literal, the
    // string would stop at three characters.
    const std::pair<const char*, std::string> cases[] = {
        {"out.png", "\x89PNG\r\n\x1a\n"},
        {"out.PNG", "\x89PNG\r\n\x1a\n"},
        {"out.tif", std::string("II*\0", 4)},
        {"out.TIFF", std::string("II*\0", 4)},
        {"out.jpg", "\xFF\xD8\xFF"},
        {"out.Jpeg", "\xFF\xD8\xFF"},
        {"out.gif", "BM"},
        {"out", "BM"},
    };
    for (const auto& [name, magic] : cases) {
        ASSERT_EQ(Run({in, Path(name)}), 0) << name << ": " << err.str();
        const std::string bytes = Slurp(Path(name));
        EXPECT_EQ(bytes.substr(0, magic.size()), magic) << name;
        // The two letters prove little, so a bitmap under another name must equal out.bmp in full.
        // EXPECT_TRUE keeps a failure from printing binary data.
        if (magic == "BM") {
            EXPECT_TRUE(bytes == bitmap) << name;
        }
    }
}

// A poster at the description's own size, in one band, is the description's image: as a
// bitmap byte for byte.
TEST_F(RenderCommand, APosterOfTheSameSizeIsTheSameBitmap) {
    FractalParams p = DefaultParams();
    p.width = 150, p.height = 100, p.quality = 1;
    // The window is 3 by 2 like the image, so "150x" works out to a height of 100 and "x100" to a
    // width of 150. With another shape the three sizes would differ.
    p.x1 = -2, p.x2 = 1, p.y1 = -1, p.y2 = 1;
    const std::string in = WriteFra("in.fra", p);
    ASSERT_EQ(Run({in, Path("plain.bmp")}), 0) << err.str();
    for (const char* size : {"150x100", "150x", "x100"}) {
        ASSERT_EQ(Run({in, Path("poster.bmp"), "--size", size}), 0) << err.str();
        EXPECT_TRUE(Slurp(Path("poster.bmp")) == Slurp(Path("plain.bmp"))) << size;
    }
    // Without --size, --supersample alone keeps the description's own size.
    ASSERT_EQ(Run({in, Path("poster.bmp"), "--supersample", "1"}), 0) << err.str();
    EXPECT_TRUE(Slurp(Path("poster.bmp")) == Slurp(Path("plain.bmp")));
}

TEST_F(RenderCommand, PosterStatisticsGiveThePostersSize) {
    FractalParams p = DefaultParams();
    p.x1 = -2, p.x2 = 1, p.y1 = -1, p.y2 = 1;
    const std::string in = WriteFra("in.fra", p);
    ASSERT_EQ(Run({in, Path("out.png"), "--size", "300x", "--supersample", "2", "--stats"}), 0)
        << err.str();
    // 300 × 2/3 = 200. The size is that of the file, not doubled by --supersample 2.
    EXPECT_NE(err.str().find("taille 300x200, qualité 0, itérations "), std::string::npos)
        << err.str();
}

TEST_F(RenderCommand, ProgressOnlyWhenAsked) {
    const std::string in = WriteFra("in.fra", DefaultParams());
    // Once as a plain image and once as a poster.
    for (const std::vector<std::string>& extra :
         {std::vector<std::string>{}, std::vector<std::string>{"--size", "400x"}}) {
        std::vector<std::string> args{in, Path("out.png")};
        args.insert(args.end(), extra.begin(), extra.end());
        ASSERT_EQ(Run(args), 0) << err.str();
        EXPECT_EQ(err.str(), "");
        // Cleared by hand, since the next call does not go through Run.
        out.str(""), err.str("");
        ASSERT_EQ(RunRenderCommand(args, out, err, true), 0) << err.str();
        const std::string shown = err.str();
        // The last update is 23 characters long, from the carriage return to the newline, and must
        // end the text.
        EXPECT_EQ(shown.rfind("\rzelvan-render : 100 %\n"), shown.size() - 23) << shown;
        EXPECT_EQ(shown.find('\n'), shown.size() - 1) << "one line, rewritten: " << shown;
    }
}

TEST_F(RenderCommand, BadPosterOptionsFailWithAMessageAndLeaveNoFile) {
    FractalParams p = DefaultParams();
    const std::string in = WriteFra("in.fra", p);
    // A default window is square, so "40000x" asks for 40000 on both sides. A --size or
    // --supersample that ends the line gets a shorter message than one with a bad value.
    const struct {
        std::vector<std::string> options;
        std::string message;
    } cases[] = {
        {{"--size"}, "--size attend une taille LARGEURxHAUTEUR."},
        {{"--size", "4000"},
         "--size attend une taille LARGEURxHAUTEUR (ou LARGEURx, xHAUTEUR), "
         "pas « 4000 »."},
        {{"--size", "0x5"}, "pas « 0x5 »"},
        {{"--size", "40000x"},
         "Poster trop grand : 40000 × 40000 pixels (32767 au plus par côté)."},
        {{"--supersample", "9"}, "--supersample attend un nombre entre 1 et 8, pas « 9 »."},
        {{"--supersample", "0"}, "entre 1 et 8"},
        {{"--supersample"}, "--supersample attend un nombre."},
    };
    const size_t inputs = FileCount();
    for (const auto& c : cases) {
        std::vector<std::string> args{in, Path("out.png")};
        args.insert(args.end(), c.options.begin(), c.options.end());
        EXPECT_EQ(Run(args), 1) << c.message;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        EXPECT_EQ(FileCount(), inputs) << c.message;
    }
    // The options are good here, so the failure is that of the file.
    EXPECT_EQ(Run({in, Path("no/such/dir/out.png"), "--size", "20x"}), 1);
    EXPECT_NE(err.str().find("Impossible de créer"), std::string::npos) << err.str();
}

namespace {

// Keeps the rows it is given, as R, G, B bytes.
class RgbRows : public ImageEncoder {
  public:
    // WriteRow gets a bare pointer, so this width must equal that of the poster rendered into it.
    explicit RgbRows(int32_t width) : m_nWidth(width) {}
    // Red is in bits 16 to 23, green in 8 to 15, blue in 0 to 7; the char casts keep the low byte
    // and the top one is dropped: 0x00123456 adds 12 34 56 in hexadecimal.
    FileResult WriteRow(const uint32_t* pixels) override {
        for (int32_t j = 0; j < m_nWidth; ++j)
            rgb += char(pixels[j] >> 16), rgb += char(pixels[j] >> 8), rgb += char(pixels[j]);
        return {};
    }
    FileResult Finish() override { return {}; }
    std::string rgb;

  private:
    int32_t m_nWidth;
};

}  // namespace

// The poster file, read by ImageMagick, holds the rows computed band by band, and carries
// the description it was made from.
TEST_F(RenderCommand, APosterFileHoldsTheBandedRows) {
    FractalParams p = DefaultParams();
    p.x1 = -1.2, p.x2 = -0.2, p.y1 = 0.0, p.y2 = 0.5;
    const std::string in = WriteFra("in.fra", p);
    RgbRows expected(600);  // in two bands
    uint64_t iterations = 0;
    // 8 samples a side make 4800 × 2400 samples. The window is 1 by 0.5, so "600x" below gives the
    // same height of 300.
    ASSERT_TRUE(
        RenderPoster({FractalView(p), 600, 300, 8, kAllThreads}, expected, {}, &iterations).ok());
    for (const char* name : {"poster.png", "poster.tif"}) {
        ASSERT_EQ(Run({in, Path(name), "--size", "600x", "--supersample", "8"}), 0) << err.str();
        // rgb:- writes bare bytes, top row first, the layout RgbRows gathers. If convert is absent
        // the text is empty and the comparison fails.
        const std::string read =
            RunCommand("convert " + Quote(Path(name)) + " -depth 8 rgb:- 2>/dev/null").out;
        EXPECT_TRUE(read == expected.rgb) << name;
    }
    FractalParams carried = DefaultParams();
    std::optional<DeepView> deep;
    ASSERT_TRUE(ReadPngDescriptionFile(Path("poster.png"), carried, deep).ok());
    // Comparing the encoded forms covers all that a description file stores. The PNG carries p
    // with its own width and height, not the poster's 600x300.
    EXPECT_EQ(EncodeFractalFile(carried), EncodeFractalFile(p));
    EXPECT_FALSE(deep);
}
