// Posters: the bands' windows, and the rows computed band by band against the normal
// renderer.

#include "poster.h"

#include <gtest/gtest.h>

#include <vector>

#include "dib_image.h"
#include "kernels.h"
#include "render_worker.h"

namespace {

// Keeps the rows it is given, top row first.
class RowsKept : public ImageEncoder {
  public:
    explicit RowsKept(int32_t width) : m_nWidth(width) {}
    FileResult WriteRow(const uint32_t* pixels) override {
        pixels_.insert(pixels_.end(), pixels, pixels + m_nWidth);
        return {};
    }
    FileResult Finish() override {
        finished = true;
        return {};
    }
    std::vector<uint32_t> pixels_;
    bool finished = false;

  private:
    int32_t m_nWidth;
};

// The image of params by the normal renderer, top row first.
std::vector<uint32_t> Rendered(const FractalParams& params) {
    DibImage image;
    EXPECT_TRUE(image.Create(params.width, params.height));
    RenderImage(params, image);
    std::vector<uint32_t> rows;
    for (int32_t y = 0; y < params.height; ++y)
        rows.insert(rows.end(), image.Row(y), image.Row(y) + params.width);
    return rows;
}

// Each pixel of an image n times as large the average of its n x n block, channel by
// channel, rounded to the nearest.
std::vector<uint32_t> Averaged(const std::vector<uint32_t>& big, int32_t width, int32_t height,
                               int32_t n) {
    std::vector<uint32_t> out;
    const uint32_t count = uint32_t(n * n);
    for (int32_t r = 0; r < height; ++r) {
        for (int32_t j = 0; j < width; ++j) {
            uint32_t sum[3] = {0, 0, 0};
            for (int32_t t = 0; t < n; ++t) {
                for (int32_t s = 0; s < n; ++s) {
                    const uint32_t p =
                        big[size_t(r * n + t) * size_t(width * n) + size_t(j * n + s)];
                    sum[0] += (p >> 16) & 0xFF, sum[1] += (p >> 8) & 0xFF, sum[2] += p & 0xFF;
                }
            }
            uint32_t pixel = 0;
            for (uint32_t c : sum)
                pixel = (pixel << 8) | ((c + count / 2) / count);
            out.push_back(pixel);
        }
    }
    return out;
}

PosterJob Job(int32_t width, int32_t height, int32_t samples) {
    FractalParams view = DefaultParams();
    view.x1 = -1.6, view.x2 = 0.5, view.y1 = -0.7, view.y2 = 0.8;
    return PosterJob{FractalView(view), width, height, samples, kAllThreads};
}

}  // namespace

// The bands tile the window: the first reaches y2 and the last y1 exactly, each band's
// lower edge is the next one's upper edge, and every band has the poster's columns.
TEST(PosterBands, BandsTileTheWindowExactly) {
    for (int32_t samples : {1, 3}) {
        const PosterJob job = Job(70, 45, samples);
        const int32_t rows = 8;
        double previousBottom = job.view.Record().y2;
        for (int32_t first = 0; first < job.height; first += rows) {
            const int32_t count = std::min(rows, job.height - first);
            const FractalParams band = BandParams(job, first, count);
            EXPECT_EQ(band.y2, previousBottom) << first;
            EXPECT_EQ(band.width, 70 * samples);
            EXPECT_EQ(band.height, count * samples);
            EXPECT_EQ(band.x1, job.view.Record().x1);
            EXPECT_EQ(band.x2, job.view.Record().x2);
            previousBottom = band.y1;
        }
        EXPECT_EQ(previousBottom, job.view.Record().y1);
        const FractalParams whole = BandParams(job, 0, job.height);
        EXPECT_EQ(whole.y1, job.view.Record().y1);
        EXPECT_EQ(whole.y2, job.view.Record().y2);
    }
}

// Band by band, the poster's rows are the normal renderer's image of each band, averaged
// over the samples of each pixel; in one band it is the image of the view at that size.
TEST(PosterBands, RowsAreTheNormalRenderOfEachBand) {
    const struct {
        int32_t width, height, samples;
    } cases[] = {
        {20000, 900, 1},  // three bands
        {1500, 230, 8},   // three bands of up to 87 rows
        {301, 199, 1},    // one band
        {64, 48, 3},      // one band
    };
    for (const auto& c : cases) {
        const PosterJob job = Job(c.width, c.height, c.samples);
        RowsKept kept(c.width);
        uint64_t iterations = 0;
        ASSERT_TRUE(RenderPoster(job, kept, nullptr, &iterations).ok());
        EXPECT_TRUE(kept.finished);
        EXPECT_GT(iterations, 0u);
        ASSERT_EQ(kept.pixels_.size(), size_t(c.width) * size_t(c.height));

        const int32_t rows = BandRows(c.width, c.samples);
        for (int32_t first = 0; first < c.height; first += rows) {
            const int32_t count = std::min(rows, c.height - first);
            const std::vector<uint32_t> expected =
                Averaged(Rendered(BandParams(job, first, count)), c.width, count, c.samples);
            const auto begin = kept.pixels_.begin() + ptrdiff_t(first) * c.width;
            EXPECT_TRUE(std::equal(expected.begin(), expected.end(), begin))
                << c.width << "x" << c.height << "/" << c.samples << " band at row " << first;
        }
        if (rows >= c.height) {
            FractalParams whole = job.view.Record();
            whole.width = c.width * c.samples, whole.height = c.height * c.samples;
            EXPECT_TRUE(Averaged(Rendered(whole), c.width, c.height, c.samples) == kept.pixels_)
                << c.width << "x" << c.height;
        }
    }
}

TEST(PosterBands, BandsKeepTheirSamplesWithinTheBudget) {
    EXPECT_EQ(BandRows(20000, 1), 419);
    EXPECT_EQ(BandRows(32767, 8), 4);
    EXPECT_EQ(BandRows(1, 1), kMaxPosterSide);
    EXPECT_GE(BandRows(32767 * 8, 8), 1);
}

// A sample point sits s / N of a pixel right of the pixel's left edge: the samples of a
// pixel straddling the set's boundary see both colours.
TEST(PosterBands, SupersamplingMixesColoursAtEdges) {
    const PosterJob plain = Job(120, 90, 1), smooth = Job(120, 90, 4);
    RowsKept a(120), b(120);
    uint64_t iterations = 0;
    ASSERT_TRUE(RenderPoster(plain, a, nullptr, &iterations).ok());
    ASSERT_TRUE(RenderPoster(smooth, b, nullptr, &iterations).ok());
    std::vector<uint32_t> colours(a.pixels_), mixed(b.pixels_);
    std::sort(colours.begin(), colours.end());
    std::sort(mixed.begin(), mixed.end());
    const auto distinct = [](std::vector<uint32_t>& v) {
        return std::unique(v.begin(), v.end()) - v.begin();
    };
    EXPECT_GT(distinct(mixed), distinct(colours) * 2);
}
