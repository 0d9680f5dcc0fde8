#include "keyframe_zoom.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

namespace {

// Where a point falls between two neighbouring keyframe pixels along one side: the share f
// of the second (points past the edge take the edge's pixels).
struct Tap {
    int32_t first = 0;
    int32_t second = 0;
    float f = 0;
};

Tap TapAt(double position, int32_t side) {
    position = std::clamp(position, 0.0, double(side - 1));
    const int32_t first = int32_t(position);
    return {first, std::min(first + 1, side - 1), float(position - first)};
}

// The sample points of a frame along one side, each as its offset from the middle in
// keyframe k's extents (-0.5 .. 0.5 inside it) and its taps in keyframes k and k + 1.
struct Points {
    std::vector<double> offset;
    std::vector<Tap> inner, outer;
};

// offsetOf(p) is point p's offset from the frame's middle in shares of its side.
template <typename OffsetOf>
Points PointsAlong(int32_t count, double scale, int32_t keySide, double shift, OffsetOf offsetOf) {
    Points points;
    for (int32_t p = 0; p < count; ++p) {
        const double k = offsetOf(p) * scale;
        points.offset.push_back(k);
        points.inner.push_back(TapAt((k + 0.5) * keySide - shift, keySide));
        points.outer.push_back(TapAt((k / 2 + 0.5) * keySide - shift, keySide));
    }
    return points;
}

struct Rgb {
    float r = 0, g = 0, b = 0;
};

// The bilinear mean of the four pixels of image around the taps.
Rgb Bilinear(const DibImage& image, const Tap& x, const Tap& y) {
    const uint32_t* top = image.Row(y.first);
    const uint32_t* bottom = image.Row(y.second);
    const std::pair<uint32_t, float> taps[] = {
        {top[x.first], (1 - x.f) * (1 - y.f)},
        {top[x.second], x.f * (1 - y.f)},
        {bottom[x.first], (1 - x.f) * y.f},
        {bottom[x.second], x.f * y.f},
    };
    Rgb mean;
    for (const auto& [pixel, weight] : taps) {
        mean.r += weight * float((pixel >> 16) & 0xFF);
        mean.g += weight * float((pixel >> 8) & 0xFF);
        mean.b += weight * float(pixel & 0xFF);
    }
    return mean;
}

uint32_t Channel(float sum, int32_t points) {
    return uint32_t(std::clamp(std::lround(sum / float(points)), 0L, 255L));
}

}  // namespace

ZoomPosition ZoomPositionOf(int32_t n, int32_t frames, int32_t count) {
    const int32_t outermost = count - 1;
    if (outermost == 0 || frames < 2)
        return {0, 0, outermost > 0};
    // Octaves above keyframe 0, K for frame 0 down to 0 for the last.
    const double octaves = double(outermost) * double(frames - 1 - n) / double(frames - 1);
    const int32_t k = std::min(int32_t(std::floor(octaves)), outermost - 1);
    return {k, octaves - k, true};
}

void ComposeFrame(const ZoomPosition& position, const DibImage& inner, const DibImage* outer,
                  DibImage& frame, int threads) {
    const int32_t width = frame.Width(), height = frame.Height();
    const int32_t keyWidth = inner.Width(), keyHeight = inner.Height();
    // The frame's window over keyframe k's, across and down (the shapes may differ by the
    // rounding of a side).
    const double across = std::exp2(position.fraction);
    const double down = across * (double(height) / width) / (double(keyHeight) / keyWidth);
    const int32_t n =
        std::clamp(int32_t(std::ceil(across * keyWidth / width - 1e-9)), int32_t(1), int32_t(8));
    // Column i's points s / n of a pixel right of its sample point, row r's t / n above it
    // (rows are sampled at their lower edge, (r + 1) / height from the top).
    const Points columns = PointsAlong(width * n, across, keyWidth, 0, [&](int32_t p) {
        return (p / n + double(p % n) / n) / width - 0.5;
    });
    const Points rows = PointsAlong(height * n, down, keyHeight, 1, [&](int32_t p) {
        return (p / n + 1 - double(p % n) / n) / height - 0.5;
    });
    const double fade = kFadeShare * position.fraction;
    const bool outside = position.outer && outer;
    auto composeRow = [&](int32_t r) {
        uint32_t* row = frame.Row(r);
        for (int32_t i = 0; i < width; ++i) {
            Rgb sum;
            for (int32_t t = r * n; t < (r + 1) * n; ++t) {
                for (int32_t s = i * n; s < (i + 1) * n; ++s) {
                    // Inside keyframe k, fading out over its outer band.
                    float weight = 1;
                    if (outside) {
                        const double edge =
                            2 * std::max(std::fabs(columns.offset[s]), std::fabs(rows.offset[t]));
                        weight = fade > 0 ? float(std::clamp((1 - edge) / fade, 0.0, 1.0))
                                          : (edge <= 1 ? 1.0f : 0.0f);
                    }
                    Rgb point;
                    if (weight > 0)
                        point = Bilinear(inner, columns.inner[s], rows.inner[t]);
                    if (weight < 1) {
                        const Rgb far = Bilinear(*outer, columns.outer[s], rows.outer[t]);
                        point.r = weight * point.r + (1 - weight) * far.r;
                        point.g = weight * point.g + (1 - weight) * far.g;
                        point.b = weight * point.b + (1 - weight) * far.b;
                    }
                    sum.r += point.r, sum.g += point.g, sum.b += point.b;
                }
            }
            const int32_t points = n * n;
            row[i] =
                Channel(sum.r, points) << 16 | Channel(sum.g, points) << 8 | Channel(sum.b, points);
        }
    };
    // Rows dealt out in turn; each pixel is its own, whichever thread makes it.
    const int32_t count =
        std::clamp(threads > 0 ? threads : int32_t(std::thread::hardware_concurrency()), 1, height);
    std::vector<std::thread> helpers;
    for (int32_t t = 1; t < count; ++t) {
        helpers.emplace_back([&, t] {
            for (int32_t r = t; r < height; r += count)
                composeRow(r);
        });
    }
    for (int32_t r = 0; r < height; r += count)
        composeRow(r);
    for (std::thread& helper : helpers)
        helper.join();
}
