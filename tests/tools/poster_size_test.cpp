// The sizes --size asks for.

#include "poster_size.h"

#include "fractal_view.h"
#include "kernels.h"

#include <gtest/gtest.h>

// A side left out parses as 0, the mark that ResolvePosterSize later fills in, while a typed 0 is
// refused: "x3000" gives width 0, but "0x10" is an error. The separator may be a small or a
// capital x.
TEST(PosterSize, ParsesBothSidesOrOne) {
    const struct {
        const char* text;
        bool ok;
        int32_t width, height;
    } cases[] = {
        {"4000x3000", true, 4000, 3000},
        {"4000x", true, 4000, 0},
        {"x3000", true, 0, 3000},
        {"7X9", true, 7, 9},
        {"x", false, 0, 0},
        {"4000", false, 0, 0},
        {"0x10", false, 0, 0},
        {"10x-3", false, 0, 0},
        {"10x3x", false, 0, 0},
        {"a x3", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const auto& c : cases) {
        PosterSize size;
        const std::string problem = ParsePosterSize(c.text, size);
        EXPECT_EQ(problem.empty(), c.ok) << c.text << ": " << problem;
        if (c.ok) {
            EXPECT_EQ(size.width, c.width) << c.text;
            EXPECT_EQ(size.height, c.height) << c.text;
        } else {
            EXPECT_NE(problem.find("--size attend"), std::string::npos) << problem;
        }
    }
}

TEST(PosterSize, TheMissingSideFollowsTheWindow) {
    FractalParams view = DefaultParams();
    view.x1 = -2, view.x2 = 1, view.y1 = -1, view.y2 = 1;  // 3 wide, 2 high
    // The missing side is rounded to the nearest pixel: 1000 × 2/3 = 666.67 gives 667, and 1 × 2/3
    // gives 1, not 0. Two given sides stay as asked, 500 by 70, though the window is 3 to 2.
    const struct {
        PosterSize asked;
        int32_t width, height;
    } cases[] = {
        {{3000, 0}, 3000, 2000}, {{0, 2000}, 3000, 2000}, {{1000, 0}, 1000, 667},
        {{1, 0}, 1, 1},          {{500, 70}, 500, 70},
    };
    for (const auto& c : cases) {
        PosterSize sides;
        ASSERT_EQ(ResolvePosterSize(FractalView(view).HeightOverWidth(), c.asked, sides), "");
        EXPECT_EQ(sides.width, c.width);
        EXPECT_EQ(sides.height, c.height);
    }
    std::swap(view.x1, view.x2);  // a reversed window has the same aspect
    PosterSize sides;
    ASSERT_EQ(ResolvePosterSize(FractalView(view).HeightOverWidth(), {3000, 0}, sides), "");
    EXPECT_EQ(sides.height, 2000);
    // The limit also holds for the side worked out: 30000 high at a ratio of 2/3 is 45000 wide.
    EXPECT_EQ(ResolvePosterSize(FractalView(view).HeightOverWidth(), {0, 30000}, sides),
              "Poster trop grand : 45000 × 30000 pixels (32767 au plus par côté).");
}
