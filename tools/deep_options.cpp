#include "deep_options.h"

#include <algorithm>
#include <cmath>

#include "mp_real.h"
#include "parse_number.h"

namespace {

// A text to quote in a message, cut when it is long: a centre may have thousands of digits.
std::string Quoted(const std::string& text) {
    constexpr size_t kShown = 40;
    if (text.size() <= kShown)
        return "« " + text + " »";
    return "« " + text.substr(0, kShown) + "… »";
}

// The digits before the exponent, leading and trailing zeros included.
size_t Digits(const std::string& text) {
    const std::string mantissa = text.substr(0, text.find_first_of("eE"));
    return size_t(std::count_if(mantissa.begin(), mantissa.end(),
                                [](char c) { return c >= '0' && c <= '9'; }));
}

// Bits that keep every digit of a decimal of that many digits.
mpfr_prec_t BitsForDigits(size_t digits) {
    return mpfr_prec_t(std::ceil(double(digits) * std::log2(10.0))) + 2;
}

MpReal Centre(const std::string& text, mpfr_prec_t depthBits) {
    MpReal value(0.0, std::max(depthBits, BitsForDigits(Digits(text))));
    value.Parse(text);
    return value;
}

}  // namespace

std::string CheckCentrePart(const std::string& text) {
    if (const size_t digits = Digits(text); digits > kMaxCentreDigits) {
        return "--centre : " + Quoted(text) + " a " + std::to_string(digits) + " chiffres (" +
               std::to_string(kMaxCentreDigits) + " au plus).";
    }
    MpReal value(0.0, 64);
    if (!value.Parse(text))
        return "--centre attend deux nombres décimaux, pas " + Quoted(text) + ".";
    return "";
}

std::string ParseWidth(const std::string& text, FloatExp& width) {
    // The nearest 53 bits: what the extent's mantissa holds.
    MpReal value(0.0, 53), low(0.0, 53), high(0.0, 53);
    low.Parse("1e-30000");
    high.Parse("1e4");
    if (text.size() > kMaxCentreDigits || !value.Parse(text) ||
        mpfr_cmp(value.get(), low.get()) < 0 || mpfr_cmp(value.get(), high.get()) > 0)
        return "--width attend une largeur décimale de 1e-30000 à 1e4, pas " + Quoted(text) + ".";
    width = value.ToFloatExp();
    return "";
}

std::string ParseIterations(const std::string& text, uint32_t& iterations) {
    int value = 0;
    if (!ParseWholeNumber(text, value) || value < 1 || uint32_t(value) > kMaxDeepIterations) {
        return "--iterations attend un nombre d'itérations de 1 à " +
               std::to_string(kMaxDeepIterations) + ", pas " + Quoted(text) + ".";
    }
    iterations = uint32_t(value);
    return "";
}

void ApplyOverrides(const DeepOverrides& overrides, DeepView& view) {
    if (overrides.iterations)
        view.maxIter = *overrides.iterations;
    if (overrides.width)
        view.extent = *overrides.width;
    if (overrides.centreRe) {
        const mpfr_prec_t bits = DeepPrecisionBits(view.extent, view.width, view.height);
        view.centreRe = Centre(*overrides.centreRe, bits);
        view.centreIm = Centre(*overrides.centreIm, bits);
    }
    FitPrecision(view);
}
