// The perturbation lanes against the one-pixel loop, count for count, on every scene of the
// deep bench (smaller, with odd sides, so that rows end with lanes left empty) and on views of
// higher exponents.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "deep_render.h"
#include "deep_scenes.h"
#include "row_kernels.h"

namespace deep_scenes {
// A scene by its name in the tests' messages.
void PrintTo(const Scene& scene, std::ostream* os) {
    *os << scene.name;
}
}  // namespace deep_scenes

namespace {

// The counts one at a time, and those of every instruction set's lanes that this processor runs.
void ExpectLanesMatch(const DeepView& view, bool approximation) {
    DeepRenderOptions options;
    options.approximation = approximation;
    options.lanes = std::nullopt;
    const std::vector<uint32_t> alone = DeepCounts(view, kDeepAllThreads, options);
    for (VectorIsa isa : {VectorIsa::kSse2, VectorIsa::kAvx2}) {
        if (!IsaSupported(isa))
            continue;
        options.lanes = isa;
        const std::vector<uint32_t> lanes = DeepCounts(view, kDeepAllThreads, options);
        ASSERT_EQ(lanes.size(), alone.size());
        for (size_t i = 0; i < alone.size(); ++i)
            ASSERT_EQ(lanes[i], alone[i])
                << "pixel " << i << ", lanes of " << (isa == VectorIsa::kAvx2 ? "AVX2" : "SSE2");
    }
}

class DeepLanesTest : public testing::TestWithParam<deep_scenes::Scene> {};

TEST_P(DeepLanesTest, CountsAreTheOnePixelLoops) {
    const deep_scenes::Scene& scene = GetParam();
    // The long limit's few pixels as they are; the others' rows shortened.
    const int32_t side = scene.side <= 8 ? 5 : 23;
    DeepView view;
    ASSERT_TRUE(deep_scenes::ViewOf(scene, side, view));
    // Long limits end at a million steps, past which the lanes only go on as they went: the
    // three reference orbits of ten million steps would take a minute under the sanitizers.
    view.maxIter = std::min(view.maxIter, 1000000u);
    ExpectLanesMatch(view, true);
}

INSTANTIATE_TEST_SUITE_P(Deep, DeepLanesTest, testing::ValuesIn(deep_scenes::All()),
                         [](const testing::TestParamInfo<deep_scenes::Scene>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

TEST(DeepLanesTest, HigherExponentsAndEveryStepMatchTooOnMandelbrotAndJuliaSets) {
    const struct {
        uint32_t exponent;
        bool julia;
        bool approximation;
    } cases[] = {{2, false, false}, {3, false, true}, {5, true, true}, {1, false, true}};
    for (const auto& c : cases) {
        DeepView view;
        view.width = 19;
        view.height = 7;
        view.exponent = c.exponent;
        view.isJulia = c.julia;
        view.extent = FloatExp(1e-25);
        view.maxIter = 4000;
        FitPrecision(view);
        ASSERT_TRUE(view.centreRe.Parse(c.julia ? "0.1" : "-0.7477761297749896059966659"));
        ASSERT_TRUE(view.centreIm.Parse(c.julia ? "0.62" : "0.1134239515856236859409094"));
        ASSERT_TRUE(view.juliaRe.Parse("0.3"));
        ASSERT_TRUE(view.juliaIm.Parse("0.5"));
        SCOPED_TRACE(testing::Message() << "exponent " << c.exponent << (c.julia ? ", Julia" : ""));
        ExpectLanesMatch(view, c.approximation);
    }
}

}  // namespace
