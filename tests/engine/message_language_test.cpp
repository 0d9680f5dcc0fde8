// The engine's messages in the message language: French as they have always been, English
// when the language asks for it, and the placeholders of both filled the same way.
#include <gtest/gtest.h>

#include "deep_view.h"
#include "fractal_params.h"
#include "kernels.h"
#include "language.h"
#include "message_format.h"

namespace {

// Each case in the message language it sets, French again after it.
class MessageLanguage : public ::testing::Test {
  protected:
    void TearDown() override { SetMessageLanguage(Language::kFrench); }
};

TEST(MessageFormat, FillsNumberedPlaceholdersOnce) {
    EXPECT_EQ(Messages::Format("%2 puis %1, %1", {"a", "b"}), "b puis a, a");
    // An argument's own % stays; a % not followed by an argument's number stays too.
    EXPECT_EQ(Messages::Format("« %1 » à 100 %, %3", {"%2", "x"}), "« %2 » à 100 %, %3");
    EXPECT_EQ(Messages::Format("fin %", {}), "fin %");
}

TEST_F(MessageLanguage, EngineMessagesInFrenchAndEnglish) {
    const struct {
        std::string (*problem)();
        const char* french;
        const char* english;
    } cases[] = {
        {[] {
             FractalParams p = DefaultParams();
             p.width = 40000;
             return ParamsProblem(p);
         },
         "Image trop grande : 40000 × 300 pixels (32767 au plus par côté).",
         "Image too large: 40000 × 300 pixels (32767 at most per side)."},
        {[] {
             FractalParams p = DefaultParams();
             p.quality = 7;
             return ParamsProblem(p);
         },
         "Qualité invalide : 7 (0, 1 ou 2 attendu).", "Invalid quality: 7 (0, 1 or 2 expected)."},
        {[] { return DeepLimitProblem(0); },
         "Nombre d'itérations invalide : 0 (au moins 1 attendu).",
         "Invalid number of iterations: 0 (at least 1 expected)."},
        {[] { return DeepLimitProblem(4000000000u); },
         "Nombre d'itérations trop grand : 4000000000 (1000000000 au plus).",
         "Number of iterations too large: 4000000000 (1000000000 at most)."},
    };
    for (const auto& c : cases) {
        SetMessageLanguage(Language::kFrench);
        EXPECT_EQ(c.problem(), c.french);
        SetMessageLanguage(Language::kEnglish);
        EXPECT_EQ(c.problem(), c.english);
    }
}

}  // namespace
