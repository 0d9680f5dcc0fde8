#include "keyframe_zoom.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

namespace {

struct Rgb {
    float r = 0, g = 0, b = 0;
};

// The bilinear mean of the pixels around (x, y), in pixels of the image whose sample
// points are at whole coordinates; points past the edge take the edge's pixels.
Rgb Bilinear(const DibImage& image, double x, double y) {
    x = std::clamp(x, 0.0, double(image.Width() - 1));
    y = std::clamp(y, 0.0, double(image.Height() - 1));
    const int32_t x0 = int32_t(x), y0 = int32_t(y);
    const int32_t x1 = std::min(x0 + 1, image.Width() - 1);
    const int32_t y1 = std::min(y0 + 1, image.Height() - 1);
    const float fx = float(x - x0), fy = float(y - y0);
    Rgb mean;
    const std::pair<uint32_t, float> taps[] = {
        {image.Pixel(x0, y0), (1 - fx) * (1 - fy)},
        {image.Pixel(x1, y0), fx * (1 - fy)},
        {image.Pixel(x0, y1), (1 - fx) * fy},
        {image.Pixel(x1, y1), fx * fy},
    };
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
    const double fade = kFadeShare * position.fraction;
    const bool outside = position.outer && outer;
    auto composeRow = [&](int32_t r) {
        uint32_t* row = frame.Row(r);
        for (int32_t i = 0; i < width; ++i) {
            Rgb sum;
            for (int32_t t = 0; t < n; ++t) {
                // From the frame's top, as a share of its height; likewise across.
                const double y = (r + 1 - double(t) / n) / height - 0.5;
                for (int32_t s = 0; s < n; ++s) {
                    const double x = (i + double(s) / n) / width - 0.5;
                    // Keyframe k's coordinates from its middle, -0.5 .. 0.5 inside it.
                    const double kx = x * across, ky = y * down;
                    const double edge = 2 * std::max(std::fabs(kx), std::fabs(ky));
                    float weight = 1;
                    if (outside) {
                        weight = fade > 0 ? float(std::clamp((1 - edge) / fade, 0.0, 1.0))
                                          : (edge <= 1 ? 1.0f : 0.0f);
                    }
                    Rgb point;
                    if (weight > 0)
                        point = Bilinear(inner, (kx + 0.5) * keyWidth, (ky + 0.5) * keyHeight - 1);
                    if (weight < 1) {
                        const Rgb far = Bilinear(*outer, (kx / 2 + 0.5) * keyWidth,
                                                 (ky / 2 + 0.5) * keyHeight - 1);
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
