// zelvan-render's colourings and raw data: --colouring and --gradient over the file's own
// colouring, and OpenEXR files, whole and as posters, whose count channel is what --counts
// writes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "coloured_render.h"
#include "deep_fra_file.h"
#include "exr_read_back.h"
#include "fra_file.h"
#include "gradient_file.h"
#include "kernels.h"
#include "png_view_file.h"
#include "render_command.h"
#include "video_probe.h"

namespace fs = std::filesystem;

namespace {

// Gives each test an empty folder and runs the render command in-process. Helpers return full
// paths, so a file can be written and passed on as an argument in one expression.
class ColouringCommand : public ::testing::Test {
  protected:
    // Cleared first, because an earlier process with the same number may have been stopped before
    // its TearDown.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("zelvan-colouring-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Path(const std::string& name) const { return (dir / name).string(); }
    // The temporary stream closes at the end of its statement, so the file is complete when the
    // path is returned. Binary mode keeps the bytes of encoded views as they are.
    std::string Write(const std::string& name, const std::string& bytes) {
        std::ofstream(Path(name), std::ios::binary) << bytes;
        return Path(name);
    }
    // Empties err so that it holds this run's messages alone; what the command prints on out is
    // dropped.
    int Run(std::vector<std::string> args) {
        err.str("");
        std::ostringstream out;
        return RunRenderCommand(args, out, err);
    }

    fs::path dir;
    std::ostringstream err;
};

// 3 by 2 units over 96 x 64 pixels, a step of 1/32 both ways, and small enough to render once per
// case.
FractalParams Small() {
    FractalParams p = DefaultParams();
    p.width = 96, p.height = 64, p.quality = 1;
    p.x1 = -2.2, p.x2 = 0.8, p.y1 = -1.0, p.y2 = 1.0;
    return p;
}

// A file that cannot be opened gives an empty string, which then fails the caller's comparison.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The pixels of a 32-bit bitmap file, top row first.
std::vector<uint32_t> BitmapPixels(const std::string& path, int32_t width, int32_t height) {
    // The headers take 14 + 40 = 54 bytes, and rows of 32-bit pixels need no padding, so 96 x 64
    // must give 54 + 24576 bytes. A file of another size gives an empty vector, which equals no
    // image.
    const std::string bmp = Slurp(path);
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    if (bmp.size() != 54 + pixels.size() * 4)
        return {};
    // The file stores the bottom row first: for a height of 64, row 0 is read from stored row 63.
    for (int32_t y = 0; y < height; ++y)
        std::memcpy(&pixels[size_t(y) * size_t(width)],
                    bmp.data() + 54 + size_t(height - 1 - y) * size_t(width) * 4,
                    size_t(width) * 4);
    return pixels;
}

// Renders the view without going through the command. The copy runs on from row 0 over all pixels,
// so it relies on the rows lying one after the other, top first.
std::vector<uint32_t> Expected(const FractalView& view) {
    DibImage image;
    EXPECT_TRUE(image.Create(view.Width(), view.Height()));
    EXPECT_TRUE(RenderColoured(view, image));
    return std::vector<uint32_t>(image.Row(0), image.Row(0) + image.PixelCount());
}

// Takes the bytes in the machine's own order, four to a count; a missing file gives an empty
// vector.
std::vector<uint32_t> Counts(const std::string& path) {
    const std::string bytes = Slurp(path);
    std::vector<uint32_t> counts(bytes.size() / 4);
    std::memcpy(counts.data(), bytes.data(), counts.size() * 4);
    return counts;
}

}  // namespace

// The options stand for the file's colouring; the image is the one the view so coloured
// gives, and a PNG carries the colouring it was drawn with.
TEST_F(ColouringCommand, OptionsColourTheViewAndThePngCarriesIt) {
    // The file is made from the same Small() as the expected views, so the options alone set the
    // two apart.
    const std::string fra = Write("in.fra", EncodeViewFile(FractalView(Small())));
    const std::string map =
        Write("feu.map", "0 0 0\n255 0 0 rouge\n255 255 0\n255 255 255 blanc\n");
    struct Case {
        std::vector<std::string> options;
        ColourMethod method;
        bool shading;
        bool mapGradient;
    } cases[] = {
        {{"--colouring", "continuous"}, ColourMethod::kContinuous, false, false},
        {{"--colouring", "histogram,shading"}, ColourMethod::kHistogram, true, false},
        {{"--colouring", "distance,phase"}, ColourMethod::kDistance, false, false},
        {{"--gradient", map}, ColourMethod::kContinuous, false, true},
        {{"--gradient", map, "--colouring", "palette,shading"}, ColourMethod::kPalette, true, true},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {fra, Path("out.bmp")});
        ASSERT_EQ(Run(args), 0) << err.str();
        // The expected colouring starts from the defaults, not from the file. --gradient alone
        // must bring the continuous method, while the last case shows that an explicit palette
        // method holds beside a gradient.
        Colouring colouring;
        colouring.method = c.method;
        colouring.shading = c.shading;
        // One case changes the interior, so its option text picks it out instead of another field
        // in the table.
        if (c.options[1] == "distance,phase")
            colouring.interior = InteriorColour::kPhase;
        if (c.mapGradient) {
            ASSERT_TRUE(ReadGradientFile(map, colouring.gradient).ok());
        }
        const FractalView view = FractalView(Small()).WithColouring(colouring);
        EXPECT_EQ(BitmapPixels(Path("out.bmp"), 96, 64), Expected(view)) << c.options[1];
    }

    // The colouring is read back from the image file itself, to check what is stored beside the
    // pixels.
    ASSERT_EQ(Run({"--colouring", "histogram,shading", fra, Path("out.png")}), 0) << err.str();
    FractalParams params = DefaultParams();
    std::optional<DeepView> deep;
    Colouring carried;
    ASSERT_TRUE(ReadPngDescriptionFile(Path("out.png"), params, deep, carried).ok());
    EXPECT_EQ(carried.method, ColourMethod::kHistogram);
    EXPECT_TRUE(carried.shading);
}

TEST_F(ColouringCommand, BadColouringsAreRefusedAndWriteNothing) {
    const std::string fra = Write("in.fra", EncodeViewFile(FractalView(Small())));
    EXPECT_EQ(Run({"--colouring", "smooth", fra, Path("out.bmp")}), 1);
    EXPECT_NE(err.str().find("--colouring attend"), std::string::npos) << err.str();
    EXPECT_EQ(Run({"--colouring", "continuous,glow", fra, Path("out.bmp")}), 1);
    // The file announces three segments but stops inside the first, so the reader must refuse it
    // rather than use a partial gradient.
    const std::string bad = Write("bad.ggr", "GIMP Gradient\nName: x\n3\n0 0.5\n");
    EXPECT_EQ(Run({"--gradient", bad, fra, Path("out.bmp")}), 1);
    EXPECT_NE(err.str().find("bad.ggr"), std::string::npos) << err.str();
    EXPECT_EQ(Run({"--gradient", Path("absent.map"), fra, Path("out.bmp")}), 1);
    // An OpenEXR output does not go with --supersample.
    EXPECT_EQ(Run({"--supersample", "2", fra, Path("out.exr")}), 1);
    // Checked once at the end: the runs share these two names, so a file left by one of them would
    // still be found.
    EXPECT_FALSE(fs::exists(Path("out.bmp")));
    EXPECT_FALSE(fs::exists(Path("out.exr")));
}

// The OpenEXR file's N channel is what --counts writes, for records and deep views, whole
// and as a poster in bands; exrheader lists the raw channels.
TEST_F(ColouringCommand, ExrCountsAreTheCountsFile) {
    const std::string fra = Write("in.fra", EncodeViewFile(FractalView(Small())));
    // The empty list renders the record as it stands. The other asks for a width of 1e-20, far
    // below the spacing of doubles near -0.74, which takes the deep renderer.
    const std::vector<std::vector<std::string>> views = {
        {},
        {"--centre", "-0.743643887037158704752191506114774", "0.131825904205311970493132056385139",
         "--width", "1e-20", "--iterations", "10000"},
    };
    for (const std::vector<std::string>& deep : views) {
        std::vector<std::string> args = deep;
        // The counts and the OpenEXR file come from the same run.
        args.insert(args.end(), {"--counts", Path("counts.bin"), fra, Path("out.exr")});
        ASSERT_EQ(Run(args), 0) << err.str();
        const ReadBack read = ReadExr(Path("out.exr"));
        EXPECT_EQ(read.n, Counts(Path("counts.bin")));
        // A channel left at zero would pass unnoticed without this; one fraction that differs from
        // zero is enough.
        bool someFraction = false;
        for (float f : read.nf)
            someFraction = someFraction || f != 0.0f;
        EXPECT_TRUE(someFraction) << (deep.empty() ? "record" : "deep view");
    }
    // out.exr is here the deep view's, written last by the loop.
    const CommandOutput header = RunCommand("exrheader " + Quote(Path("out.exr")) + " 2>&1");
    ASSERT_EQ(header.status, 0) << header.out;
    // The line break and indent before the name, with the comma after it, match whole names: N is
    // not found inside another channel's entry.
    for (const char* channel : {"N,", "NF,", "T,", "DEX,", "DEY,", "R,", "G,", "B,"})
        EXPECT_NE(header.out.find(std::string("\n    ") + channel), std::string::npos) << channel;

    // A poster of the view at its own size is that image in bands.
    ASSERT_EQ(Run({"--counts", Path("counts.bin"), fra, Path("whole.exr")}), 0) << err.str();
    // The counts come from the run before this one, as the command refuses --counts together with
    // --size.
    ASSERT_EQ(Run({"--size", "96x64", fra, Path("poster.exr")}), 0) << err.str();
    EXPECT_EQ(ReadExr(Path("poster.exr")).n, Counts(Path("counts.bin")));
}
