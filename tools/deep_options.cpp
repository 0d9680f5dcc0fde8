/*
 * Checks the --centre, --width and --iterations options and applies them to a DeepView.
 * TakeDeepOption validates each value as it is read and stores it in DeepOverrides; ApplyOverrides
 * later writes the stored values into the view. Centres are kept as text in between, because the
 * precision they need depends on the view's final width.
 */
#include "deep_options.h"

#include <algorithm>
#include <cmath>

#include "deep_fra_file.h"
#include "language.h"
#include "message_format.h"
#include "mp_real.h"
#include "parse_number.h"

namespace {

// A text to quote in a message, cut when it is long: a centre may have thousands of digits.
std::string Quoted(const std::string& text) {
    constexpr size_t kShown = 40;
    if (text.size() <= kShown)
        return Messages::Format(Messages::tr("« %1 »"), {text});
    return Messages::Format(Messages::tr("« %1… »"), {text.substr(0, kShown)});
}

// Bits that keep every digit of a decimal of that many digits, as many as a file holds at
// most.
mpfr_prec_t BitsForDigits(size_t digits) {
    // A decimal digit takes about 3.32 bits, so 100 digits give 333 bits once rounded up, and 335
    // with the two spare ones.
    const auto bits = mpfr_prec_t(std::ceil(double(digits) * std::log2(10.0))) + 2;
    return std::min(bits, mpfr_prec_t(DEEP_MAX_BITS));
}

MpReal Centre(const std::string& text, mpfr_prec_t depthBits) {
    // Takes the larger precision, so that a short centre still has the bits its depth needs and a
    // long one keeps all its digits up to the cap. The text must have passed CheckCentrePart, as
    // the result of Parse is not looked at.
    MpReal value(0.0, std::max(depthBits, BitsForDigits(DecimalDigits(text))));
    value.Parse(text);
    return value;
}

}  // namespace

std::string CheckCentrePart(const std::string& text) {
    if (const size_t digits = DecimalDigits(text); digits > DEEP_MAX_DIGITS) {
        return Messages::Format(
            Messages::tr("--centre : %1 a %2 chiffres (%3 au plus)."),
            {Quoted(text), std::to_string(digits), std::to_string(DEEP_MAX_DIGITS)});
    }
    // This value is thrown away: 64 bits are enough to learn whether the text is a number.
    MpReal value(0.0, 64);
    if (!value.Parse(text))
        return Messages::Format(Messages::tr("--centre attend deux nombres décimaux, pas %1."),
                                {Quoted(text)});
    return "";
}

std::string ParseWidth(const std::string& text, FloatExp& width) {
    // The nearest 53 bits: what the extent's mantissa holds.
    MpReal value(0.0, 53);
    // The tests run from left to right: the length first, so that an overlong text is never
    // parsed, then the sign and the range, which mean something only after a successful Parse.
    // width is written only when all pass.
    if (text.size() > DEEP_MAX_DIGITS || !value.Parse(text) || mpfr_sgn(value.get()) <= 0 ||
        !DeepExtentInRange(value.ToFloatExp())) {
        return Messages::Format(
            Messages::tr("--width attend une largeur décimale de %1 à %2, pas %3."),
            {DEEP_MIN_EXTENT, DEEP_MAX_EXTENT, Quoted(text)});
    }
    width = value.ToFloatExp();
    return "";
}

std::string ParseIterations(const std::string& text, uint32_t& iterations) {
    int value = 0;
    // Negative values are ruled out before the cast, which would turn them into large unsigned
    // numbers.
    if (!ParseWholeNumber(text, value) || value < 1 || uint32_t(value) > kMaxDeepIterations) {
        return Messages::Format(
            Messages::tr("--iterations attend un nombre d'itérations de 1 à %1, pas %2."),
            {std::to_string(kMaxDeepIterations), Quoted(text)});
    }
    iterations = uint32_t(value);
    return "";
}

void ApplyOverrides(const DeepOverrides& overrides, DeepView& view) {
    if (overrides.iterations)
        view.maxIter = *overrides.iterations;
    // The width has to be in place before the centre, whose precision is computed from
    // view.extent.
    if (overrides.width)
        view.extent = *overrides.width;
    // centreRe answers for both parts: TakeDeepOption sets the two together, and centreIm is read
    // here without a test of its own.
    if (overrides.centreRe) {
        const mpfr_prec_t bits = DeepPrecisionBits(view.extent, view.width, view.height);
        view.centreRe = Centre(*overrides.centreRe, bits);
        view.centreIm = Centre(*overrides.centreIm, bits);
    }
    // Runs last and in every case, since a new width alone changes the depth that an unchanged
    // centre has to serve.
    FitPrecision(view);
}

// Returns true whenever the option is one of these, even if its value is bad, so the caller must
// also look at problem. After a success i is on the last argument taken, ready for the caller to
// step to the next; an unknown option leaves i and problem alone.
bool TakeDeepOption(const std::vector<std::string>& args, size_t& i, DeepOverrides& overrides,
                    std::string& problem) {
    const std::string& a = args[i];
    if (a == "--centre") {
        if (i + 2 >= args.size()) {
            problem = Messages::tr("--centre attend deux nombres décimaux RE IM.");
            return true;
        }
        // Both parts are checked before either is stored, so a bad one never leaves half a centre.
        // Arguments starting with a minus sign are taken as values, as -0.75 is a valid
        // coordinate.
        for (const std::string& part : {args[i + 1], args[i + 2]}) {
            if (problem = CheckCentrePart(part); !problem.empty())
                return true;
        }
        overrides.centreRe = args[++i];
        overrides.centreIm = args[++i];
    } else if (a == "--width") {
        if (i + 1 >= args.size()) {
            problem = Messages::tr("--width attend une largeur.");
            return true;
        }
        FloatExp width;
        if (problem = ParseWidth(args[++i], width); problem.empty())
            overrides.width = width;
    } else if (a == "--iterations") {
        if (i + 1 >= args.size()) {
            problem = Messages::tr("--iterations attend un nombre.");
            return true;
        }
        uint32_t iterations = 0;
        if (problem = ParseIterations(args[++i], iterations); problem.empty())
            overrides.iterations = iterations;
    } else {
        return false;
    }
    return true;
}
