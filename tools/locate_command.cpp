/*
 * Finds a minibrot or a Misiurewicz point near the centre of a view and prints its coordinates.
 * Options are read first, then the view is loaded, checked and given the centre and width asked
 * for, and the search starts from the result. With --misiurewicz the search is for a point of that
 * preperiod and period; otherwise it is for a minibrot up to a period limit. Results reach out
 * once the search has succeeded, so a failed run prints nothing there.
 */
#include "locate_command.h"

#include <cmath>
#include <optional>

#include "deep_fra_file.h"
#include "deep_options.h"
#include "language.h"
#include "message_format.h"
#include "misiurewicz.h"
#include "nucleus.h"
#include "parse_number.h"

namespace {

// The longest preperiod and period --misiurewicz takes: Newton's steps keep the whole orbit.
constexpr int kMaxMisiurewiczSteps = 100000;

// An empty optional means the option was absent: misiurewicz chooses the kind of search, and
// periodLimit falls back to the view's maxIter.
struct LocateOptions {
    std::string input;
    DeepOverrides deep;  // --centre and --width only
    std::optional<uint32_t> periodLimit;
    std::optional<std::pair<uint32_t, uint32_t>> misiurewicz;  // preperiod, period
};

// Why the option's text is not a number of steps from 1 to most, or empty.
std::string ParseStepCount(const std::string& option, const std::string& text, int most,
                           uint32_t& value) {
    // Read as a signed int so that "-3" parses and then fails the lower bound; the cast below sees
    // 1 to most.
    int parsed = 0;
    if (!ParseWholeNumber(text, parsed) || parsed < 1 || parsed > most)
        return Messages::Format(Messages::tr("%1 attend un nombre de 1 à %2, pas « %3 »."),
                                {option, std::to_string(most), text});
    value = uint32_t(parsed);
    return "";
}

std::string ParseLocateOptions(const std::vector<std::string>& args, LocateOptions& options) {
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string refused;
        // The name is tested here first because TakeDeepOption also takes --iterations, which this
        // command refuses as unknown. It returns true even when the values are bad, refused then
        // telling why.
        if ((a == "--centre" || a == "--width") && TakeDeepOption(args, i, options.deep, refused)) {
            if (!refused.empty())
                return refused;
        } else if (a == "--period-limit") {
            if (i + 1 >= args.size())
                return Messages::tr("--period-limit attend un nombre.");
            uint32_t limit = 0;
            // a is bound to the option's element, so it still names the option in messages after i
            // moves on.
            if (std::string problem = ParseStepCount(a, args[++i], int(kMaxDeepIterations), limit);
                !problem.empty())
                return problem;
            options.periodLimit = limit;
        } else if (a == "--misiurewicz") {
            if (i + 2 >= args.size())
                return Messages::tr("--misiurewicz attend une prépériode et une période K N.");
            uint32_t preperiod = 0, period = 0;
            // Each text is paired with the address of its variable, so one body checks both;
            // misiurewicz is set once both have passed.
            for (auto [text, value] :
                 {std::pair{args[i + 1], &preperiod}, {args[i + 2], &period}}) {
                if (std::string problem = ParseStepCount(a, text, kMaxMisiurewiczSteps, *value);
                    !problem.empty())
                    return problem;
            }
            i += 2;
            options.misiurewicz = {preperiod, period};
        } else if (a.size() > 1 && a[0] == '-') {
            return Messages::Format(Messages::tr("Option inconnue : %1"), {a});
        } else {
            positional.push_back(a);
        }
    }
    if (positional.size() != 1)
        return Messages::tr("locate attend un fichier d'entrée .fra.");
    options.input = positional[0];
    return "";
}

// The digits that keep every bit of a number of that many bits.
int DigitsOfBits(mpfr_prec_t bits) {
    // A bit is worth log10(2), about 0.301 digit: 53 bits give 15.95, rounded up to 16, and 1 more
    // makes 17, the digits a double needs to be read back unchanged.
    return int(std::ceil(double(bits) * std::log10(2.0))) + 1;
}

void PrintPoint(std::ostream& out, const CxMp& c, mpfr_prec_t bits) {
    out << "re: " << c.re.ToString(DigitsOfBits(bits)) << "\n"
        << "im: " << c.im.ToString(DigitsOfBits(bits)) << "\n";
}

}  // namespace

int RunLocateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    LocateOptions options;
    if (std::string problem = ParseLocateOptions(args, options); !problem.empty()) {
        err << Messages::tr("zelvan-render : ") << problem << "\n"
            << Messages::tr("Essayez « zelvan-render --help ».\n");
        return 1;
    }
    FractalView read;
    if (FileResult result = ReadViewFile(options.input, read); !result.ok()) {
        err << result.message << "\n";
        return 1;
    }
    if (std::string problem = read.Problem(); !problem.empty()) {
        err << Messages::Format(Messages::tr("%1 : %2"), {options.input, problem}) << "\n";
        return 1;
    }
    DeepView view = read.AsDeep();
    // The overrides carry no exponent or Julia flag, so this test still holds after they are
    // applied.
    if (view.isJulia || view.exponent < 2) {
        err << Messages::Format(Messages::tr("%1 : les mini-ensembles et les points de Misiurewicz "
                                             "ne se cherchent que dans l'ensemble de Mandelbrot "
                                             "de degré 2 à 10.\n"),
                                {options.input});
        return 1;
    }
    // Must come before centre is copied, or the search would start from the file's centre whatever
    // --centre says.
    ApplyOverrides(options.deep, view);
    const CxMp centre(view.centreRe, view.centreIm);
    if (options.misiurewicz) {
        const auto [preperiod, period] = *options.misiurewicz;
        const std::optional<CxMp> point = FindMisiurewiczInView(view, centre, preperiod, period);
        if (!point) {
            err << Messages::Format(Messages::tr("zelvan-render : Aucun point de Misiurewicz de "
                                                 "prépériode %1 et de période %2 n'a été trouvé "
                                                 "près de ce point.\n"),
                                    {std::to_string(preperiod), std::to_string(period)});
            return 1;
        }
        PrintPoint(out, *point, DeepPrecisionBits(view.extent, view.width, view.height));
        out << Messages::tr("prépériode: ") << preperiod << "\n"
            << Messages::tr("période: ") << period << "\n";
        return 0;
    }
    // The file's own iteration limit bounds the period unless --period-limit replaces it.
    const uint32_t limit = options.periodLimit.value_or(view.maxIter);
    const std::optional<Minibrot> found = FindMinibrotInView(view, centre, limit);
    if (!found) {
        err << Messages::Format(Messages::tr("zelvan-render : Aucun mini-ensemble n'a été trouvé "
                                             "près de ce point (période %1 au plus).\n"),
                                {std::to_string(limit)});
        return 1;
    }
    // The digits follow the precision of the view made from the minibrot, not that of the view
    // searched.
    PrintPoint(out, found->nucleus, MinibrotView(view, *found).centreRe.Bits());
    MpReal size(53);
    size.Set(found->size);
    out << Messages::tr("période: ") << found->period << "\n"
        << Messages::tr("taille: ") << size.ToString(6) << "\n";
    return 0;
}
