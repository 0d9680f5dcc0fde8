// Thumbnails: the tries that cap a thumbnail's limit and time, the view at the thumbnail's
// size, and the command on record files, deep files and PNGs.
#include "thumbnail.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "deep_fra_file.h"
#include "fra_file.h"
#include "image_encoder.h"
#include "kernels.h"
#include "png_view_file.h"
#include "render_command.h"
#include "render_worker.h"

namespace fs = std::filesystem;
using std::chrono::milliseconds;

namespace {

// A deep view of the seahorse valley, 1e-30 wide, with a limit far above a thumbnail's.
DeepView DeepValley(int32_t width, int32_t height) {
    DeepView view;
    view.width = width;
    view.height = height;
    view.extent = FloatExp(1e-30);
    FitPrecision(view);
    EXPECT_TRUE(view.centreRe.Parse("-0.747776129774989606"));
    EXPECT_TRUE(view.centreIm.Parse("0.113423951585623686"));
    view.maxIter = 5000000;
    return view;
}

FractalView DeepValleyView(int32_t width, int32_t height) {
    FractalParams settings = DefaultParams();
    settings.width = width, settings.height = height;
    return FractalView::AlwaysDeep(DeepValley(width, height), settings);
}

// Width and height from a PNG's header: big-endian, bytes 16 to 23.
std::pair<uint32_t, uint32_t> PngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    auto at = [&](int i) {
        return uint32_t(header[i]) << 24 | uint32_t(header[i + 1]) << 16 |
               uint32_t(header[i + 2]) << 8 | uint32_t(header[i + 3]);
    };
    EXPECT_TRUE(HasPngSignature(header, sizeof header)) << path;
    return {at(16), at(20)};
}

class ThumbnailCommand : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("zelvan-thumbnail-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    int Run(const std::vector<std::string>& args) {
        err.str("");
        std::vector<std::string> command = {"--thumbnail"};
        command.insert(command.end(), args.begin(), args.end());
        std::ostringstream out;
        return RunRenderCommand(command, out, err);
    }

    fs::path dir;
    std::ostringstream err;
};

}  // namespace

// The limit is capped, and each try that gives up hands over to one of an eighth of its
// limit, with half the time left; the last runs to its end, and every other has given up
// before 2 s. A record's tries go from quality to quality.
TEST(ThumbnailTries, CapTheLimitAndTheTime) {
    const struct {
        uint32_t limit;
        std::vector<uint32_t> limits;
    } cases[] = {
        {10000000, {20000, 2500, 312, 64}},
        {20000, {20000, 2500, 312, 64}},
        {4096, {4096, 512, 64}},
        {512, {512, 64}},
        {100, {100, 64}},
        {64, {64}},
        {10, {10}},
    };
    for (const auto& c : cases) {
        const std::vector<ThumbnailTry> tries = ThumbnailTries(c.limit);
        std::vector<uint32_t> limits;
        for (const ThumbnailTry& t : tries)
            limits.push_back(t.limit);
        EXPECT_EQ(limits, c.limits) << c.limit;
        EXPECT_FALSE(tries.back().giveUpAfter) << c.limit;
        milliseconds before(0);
        for (size_t i = 0; i + 1 < tries.size(); ++i) {
            ASSERT_TRUE(tries[i].giveUpAfter) << c.limit;
            EXPECT_GT(*tries[i].giveUpAfter, before);
            EXPECT_LT(*tries[i].giveUpAfter, milliseconds(2000));
            before = *tries[i].giveUpAfter;
        }
        if (tries.size() > 1) {
            EXPECT_EQ(*tries[0].giveUpAfter, milliseconds(1000));
        }
    }
}

// The longest side takes the size and the other follows the view's shape; a deep view keeps
// its real extent.
TEST(ThumbnailView, TheLongestSideTakesTheSize) {
    FractalParams wide = DefaultParams();
    wide.width = 300, wide.height = 200;
    wide.x1 = -2, wide.x2 = 1, wide.y1 = -1, wide.y2 = 1;
    FractalParams tall = wide;
    tall.width = 100, tall.height = 400;
    tall.x2 = -1.5;
    const struct {
        FractalView view;
        int32_t width, height;
    } cases[] = {
        {FractalView(wide), 128, 85},
        {FractalView(tall), 32, 128},
        {DeepValleyView(400, 300), 128, 96},
        {DeepValleyView(30, 60), 64, 128},
    };
    for (const auto& c : cases) {
        const FractalView thumbnail = ThumbnailView(c.view, 128);
        EXPECT_EQ(thumbnail.Width(), c.width);
        EXPECT_EQ(thumbnail.Height(), c.height);
        EXPECT_EQ(thumbnail.Problem(), "");
        EXPECT_EQ(thumbnail.IsDeep(), c.view.IsDeep());
        if (c.view.IsDeep()) {
            EXPECT_EQ(thumbnail.Deep().extent.Mantissa(), c.view.Deep().extent.Mantissa());
            EXPECT_EQ(thumbnail.Deep().extent.Exponent(), c.view.Deep().extent.Exponent());
        }
    }
}

// Tries whose time is up at once leave the last try's image: the view at its limit, as the
// renderer computes it.
TEST(RenderThumbnail, TriesThatRunOutOfTimeFallToTheLast) {
    const FractalView view = ThumbnailView(DeepValleyView(40, 30), 40);
    const std::vector<ThumbnailTry> tries = {{20000, milliseconds(0)}, {700, std::nullopt}};
    DibImage image;
    const FractalView computed = RenderThumbnail(view, tries, image);
    EXPECT_EQ(computed.Limit(), 700u);
    DibImage expected;
    ASSERT_TRUE(expected.Create(view.Width(), view.Height()));
    RenderImage(view.WithLimit(700), expected, 1);
    ASSERT_EQ(image.Width(), expected.Width());
    ASSERT_EQ(image.Height(), expected.Height());
    for (int32_t y = 0; y < image.Height(); ++y) {
        ASSERT_EQ(std::memcmp(image.Row(y), expected.Row(y), size_t(image.Width()) * 4), 0) << y;
    }
    // Time enough: the first try's image.
    const FractalView first = RenderThumbnail(view, {{900, milliseconds(60000)}, {64, {}}}, image);
    EXPECT_EQ(first.Limit(), 900u);
}

// A record's file, a deep file and a PNG that Zelvan wrote each give a PNG of the size asked
// for, which carries the view it shows.
TEST_F(ThumbnailCommand, EveryDescribedViewGivesAPngOfTheSize) {
    ASSERT_TRUE(WriteFractalFile(Path("default.fra"), DefaultParams()).ok());
    const DeepView deep = DeepValley(200, 100);
    FractalParams settings = DefaultParams();
    settings.width = 200, settings.height = 100;
    ASSERT_TRUE(WriteDeepFractalFile(Path("deep.fra"), settings, deep).ok());
    DibImage small;
    ASSERT_TRUE(small.Create(4, 3));
    ASSERT_TRUE(WriteImageFile(Path("view.png"), ImageFormat::kPng, small,
                               EncodeViewFile(FractalView::AlwaysDeep(deep, settings)))
                    .ok());
    const struct {
        const char* input;
        const char* size;
        uint32_t width, height;
    } cases[] = {
        {"default.fra", "128", 128, 128},
        {"deep.fra", "256", 256, 128},
        {"view.png", "64", 64, 32},
    };
    for (const auto& c : cases) {
        const std::string out = Path(std::string(c.input) + ".thumbnail.png");
        ASSERT_EQ(Run({c.size, Path(c.input), out}), 0) << err.str();
        EXPECT_EQ(PngSize(out), std::make_pair(c.width, c.height)) << c.input;
        FractalParams params = DefaultParams();
        std::optional<DeepView> carried;
        ASSERT_TRUE(ReadPngDescriptionFile(out, params, carried).ok()) << c.input;
        EXPECT_EQ(params.width, int32_t(c.width));
        EXPECT_EQ(carried.has_value(), std::string(c.input) != "default.fra");
        if (carried) {
            EXPECT_LE(carried->maxIter, kThumbnailMaxLimit);
        }
    }
}

TEST_F(ThumbnailCommand, BadArgumentsFailWithAMessageAndLeaveNoFile) {
    ASSERT_TRUE(WriteFractalFile(Path("in.fra"), DefaultParams()).ok());
    std::ofstream(Path("text.fra")) << "pas une fractale";
    const std::string in = Path("in.fra"), out = Path("out.png");
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"128", in},
         "zelvan-render : --thumbnail attend TAILLE ENTREE SORTIE.png.\n"
         "Essayez « zelvan-render --help ».\n"},
        {{"0", in, out},
         "zelvan-render : --thumbnail attend une taille de 1 à 2048 pixels, pas "
         "« 0 ».\nEssayez « zelvan-render --help ».\n"},
        {{"2049", in, out}, "pas « 2049 »."},
        {{"12x", in, out}, "pas « 12x »."},
        {{"128", Path("absent.fra"), out}, "Impossible d'ouvrir « " + Path("absent.fra")},
        {{"128", Path("text.fra"), out}, "format de fichier inattendu."},
        {{"128", in, Path("no/such/out.png")}, "Impossible de créer"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.args), 1) << c.message;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 2);
}
