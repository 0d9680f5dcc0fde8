// zelvan-render locate: the nearest minibrot or Misiurewicz point of a file's view, printed
// one "key: value" a line, and the errors of its command line.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "deep_fra_file.h"
#include "fra_file.h"
#include "kernels.h"
#include "nucleus.h"
#include "render_command.h"
#include "scratch_dir.h"

namespace {

// Only the four bounds change, the rest stays as DefaultParams gives it. The window is a square of
// the plane: Window(-1.76, 0.004, 0.05) spans -1.785 to -1.735 and -0.021 to 0.029.
FractalParams Window(double re, double im, double width) {
    FractalParams p = DefaultParams();
    p.x1 = re - width / 2, p.x2 = re + width / 2;
    p.y1 = im - width / 2, p.y2 = im + width / 2;
    return p;
}

// 1e-48 wide beside the Misiurewicz point i, to 1000 iterations.
DeepView BesideI() {
    DeepView view;
    view.extent = FloatExp(1e-48);
    view.maxIter = 1000;
    // Comes after the extent and before the centre is parsed: the coordinates are read at the bits
    // they already have, and their last digits lie far beyond a double's 53.
    FitPrecision(view);
    EXPECT_TRUE(view.centreRe.Parse("3e-50"));
    EXPECT_TRUE(view.centreIm.Parse("1.00000000000000000000000000000000000000000000000002"));
    return view;
}

class LocateCommand : public ::testing::Test {
  protected:
    // The name is fixed, so a second call in one test replaces the first file. The check is an
    // EXPECT because gtest's ASSERT macros cannot stand in a function that returns a value.
    std::string WriteRecord(const FractalParams& p) {
        const std::string path = dir.Path("view.fra");
        EXPECT_TRUE(WriteFractalFile(path, p).ok());
        return path;
    }
    std::string WriteDeep(const DeepView& view) {
        const std::string path = dir.Path("deep.fra");
        EXPECT_TRUE(WriteDeepFractalFile(path, DefaultParams(), view).ok());
        return path;
    }
    // Both streams are emptied first, so out and err hold the last run alone, and Lines() must be
    // read before the next one. The arguments are taken by value, which lets "locate" go in front
    // without touching the caller's list.
    int Run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        args.insert(args.begin(), "locate");
        return RunRenderCommand(args, out, err);
    }
    // The printed lines by key.
    std::map<std::string, std::string> Lines() const {
        // A key printed twice would keep its last value and shrink the map, so the size checks in
        // the tests also catch repeated keys.
        std::map<std::string, std::string> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);) {
            const size_t colon = line.find(": ");
            EXPECT_NE(colon, std::string::npos) << line;
            lines[line.substr(0, colon)] = line.substr(colon + 2);
        }
        return lines;
    }

    ScratchDir dir;
    std::ostringstream out, err;
};

}  // namespace

// The nucleus of period 3 on the real axis is the real root of c^3 + 2c^2 + c + 1 = 0, and the
// window reaches across that axis. Comparing prefixes, here 13 decimals, leaves the number of
// digits printed free.
TEST_F(LocateCommand, PrintsTheNucleusPeriodAndSizeOfTheAirship) {
    ASSERT_EQ(Run({WriteRecord(Window(-1.76, 0.004, 0.05))}), 0) << err.str();
    const auto lines = Lines();
    EXPECT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines.at("re").substr(0, 16), "-1.7548776662466");
    EXPECT_EQ(lines.at("période"), "3");
    EXPECT_EQ(lines.at("taille").substr(0, 5), "1.903");
    EXPECT_EQ(err.str(), "");
}

// A deep view's nucleus comes with the digits of the minibrot's own view, as the window's
// command would centre it.
TEST_F(LocateCommand, ADeepViewsNucleusHasTheDigitsOfItsOwnView) {
    const DeepView view = BesideI();
    ASSERT_EQ(Run({WriteDeep(view)}), 0) << err.str();
    const auto lines = Lines();
    EXPECT_EQ(lines.at("période"), "134");
    const std::optional<Minibrot> found =
        FindMinibrotInView(view, CxMp(view.centreRe, view.centreIm), 1000);
    ASSERT_TRUE(found.has_value());
    const DeepView there = MinibrotView(view, *found);
    // Read back at the very bits of the expected centre, so that equality holds only if enough
    // digits were printed to restore each coordinate exactly.
    MpReal re(there.centreRe.Bits()), im(there.centreIm.Bits());
    ASSERT_TRUE(re.Parse(lines.at("re")) && im.Parse(lines.at("im")));
    EXPECT_EQ(re, there.centreRe);
    EXPECT_EQ(im, there.centreIm);
}

TEST_F(LocateCommand, TheCentreAndWidthGivenTakeThePlaceOfTheViews) {
    // The nucleus expected lies about 0.0022 above the centre given, within the half-width of
    // 0.01.
    ASSERT_EQ(Run({WriteRecord(DefaultParams()), "--centre", "-0.156", "1.03", "--width", "0.02"}),
              0)
        << err.str();
    EXPECT_EQ(Lines().at("période"), "4");
    EXPECT_EQ(Lines().at("im").substr(0, 15), "1.0322471089228");
}

TEST_F(LocateCommand, PrintsAMisiurewiczPoint) {
    // The point is i: its orbit i, -1+i, -i, -1+i enters a cycle of 2 after one step, counted from
    // c itself.
    ASSERT_EQ(Run({WriteRecord(Window(0.05, 0.95, 0.2)), "--misiurewicz", "1", "2"}), 0)
        << err.str();
    const auto lines = Lines();
    EXPECT_EQ(lines.size(), 4u);
    MpReal re(64), im(64);
    ASSERT_TRUE(re.Parse(lines.at("re")) && im.Parse(lines.at("im")));
    // The real part is zero but for rounding, so it is held to an absolute bound, not to printed
    // digits.
    EXPECT_LT(std::fabs(re.ToDouble()), 1e-15);
    EXPECT_NEAR(im.ToDouble(), 1.0, 1e-15);
    EXPECT_EQ(lines.at("prépériode"), "1");
    EXPECT_EQ(lines.at("période"), "2");
}

TEST_F(LocateCommand, WhatCannotBeFoundIsSaidAndExitsWithOne) {
    const std::string airship = WriteRecord(Window(-1.76, 0.004, 0.05));
    FractalParams julia = DefaultParams();
    julia.isJulia = 1;
    const std::string juliaFile = dir.Path("julia.fra");
    ASSERT_TRUE(WriteFractalFile(juliaFile, julia).ok());
    // The airship's period is 3, so a limit of 2 finds nothing. Failed searches give their message
    // alone, while errors of the command line add the line pointing to --help.
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{airship, "--period-limit", "2"},
         "zelvan-render : Aucun mini-ensemble n'a été trouvé près de ce point (période 2 au "
         "plus).\n"},
        {{juliaFile},
         juliaFile + " : les mini-ensembles et les points de Misiurewicz ne se cherchent que dans "
                     "l'ensemble de Mandelbrot de degré 2 à 10.\n"},
        {{airship, "--period-limit", "0"},
         "zelvan-render : --period-limit attend un nombre de 1 à 1000000000, pas « 0 ».\n"
         "Essayez « zelvan-render --help ».\n"},
        {{airship, "--misiurewicz", "1", "x"},
         "zelvan-render : --misiurewicz attend un nombre de 1 à 100000, pas « x ».\n"
         "Essayez « zelvan-render --help ».\n"},
        {{airship, "--misiurewicz", "1"},
         "zelvan-render : --misiurewicz attend une prépériode et une période K N.\n"
         "Essayez « zelvan-render --help ».\n"},
        {{airship, "--size", "10x10"},
         "zelvan-render : Option inconnue : --size\nEssayez « zelvan-render --help ».\n"},
        {{airship, airship},
         "zelvan-render : locate attend un fichier d'entrée .fra.\n"
         "Essayez « zelvan-render --help ».\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.args), 1) << c.message;
        EXPECT_EQ(err.str(), c.message);
        // A refused run prints no partial result.
        EXPECT_EQ(out.str(), "");
    }
    // A file that cannot be read says so as the renders do.
    EXPECT_EQ(Run({dir.Path("missing.fra")}), 1);
    EXPECT_NE(err.str().find("missing.fra"), std::string::npos) << err.str();
}

TEST_F(LocateCommand, TheHelpDescribesIt) {
    // Called directly, since Run would put "locate" before --help.
    std::ostringstream help, none;
    ASSERT_EQ(RunRenderCommand({"--help"}, help, none), 0);
    for (const char* option : {"locate ENTREE.fra", "--period-limit N", "--misiurewicz K N"})
        EXPECT_NE(help.str().find(option), std::string::npos) << option;
}
