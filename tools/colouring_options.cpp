/*
 * Reads --colouring and --gradient, and later applies them to a colouring. The work is split
 * because the colouring to change is not known while the command line is read: the first pass
 * checks the method on a scratch Colouring and keeps its text, and the second applies that text to
 * the real one.
 */
#include "colouring_options.h"

#include <sstream>
#include <vector>

#include "gradient_file.h"
#include "language.h"
#include "message_format.h"

namespace {

struct MethodName {
    const char* name;
    ColourMethod method;
};
constexpr MethodName kMethods[] = {
    {"palette", ColourMethod::kPalette},
    {"continuous", ColourMethod::kContinuous},
    {"histogram", ColourMethod::kHistogram},
    {"distance", ColourMethod::kDistance},
};

// An empty text gives no parts at all, and a comma at the very end adds none, but two commas in a
// row give an empty part, which ApplyParts does not know.
std::vector<std::string> Parts(const std::string& text) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, ',');)
        parts.push_back(part);
    return parts;
}

// Applies the parts of a --colouring argument to colouring; false for a part it does not know.
bool ApplyParts(const std::string& text, Colouring& colouring) {
    const std::vector<std::string> parts = Parts(text);
    if (parts.empty())
        return false;
    bool known = false;
    for (const MethodName& m : kMethods) {
        if (parts[0] == m.name) {
            colouring.method = m.method;
            known = true;
        }
    }
    // A method replaces these settings too: "continuous" alone turns off shading that the
    // colouring had. The gradient is left as it was.
    colouring.shading = false;
    colouring.interior = InteriorColour::kInfinite;
    // Stops at the first unknown part, by which time colouring may be partly changed.
    for (size_t i = 1; i < parts.size() && known; ++i) {
        if (parts[i] == "shading")
            colouring.shading = true;
        else if (parts[i] == "phase")
            colouring.interior = InteriorColour::kPhase;
        else
            known = false;
    }
    return known;
}

}  // namespace

bool TakeColouringOption(OptionReader& r, ColouringOverrides& overrides) {
    std::string text;
    if (r.Is("--colouring")) {
        Colouring colouring;
        if (r.Value(Messages::tr("une méthode"), text) && !ApplyParts(text, colouring))
            r.Report(Messages::Format(
                Messages::tr("--colouring attend palette, continuous, histogram ou distance, "
                             "suivi au besoin de « ,shading » ou « ,phase », pas « %1 »."),
                {text}));
        overrides.method = text;
    } else if (r.Is("--gradient")) {
        // An empty name is refused because an empty gradientFile means that no gradient was asked
        // for.
        if (r.Value(Messages::tr("un nom de fichier"), text) && text.empty())
            r.Report(Messages::tr("--gradient attend un nom de fichier."));
        overrides.gradientFile = text;
    } else {
        return false;
    }
    return true;
}

Colouring ApplyColouringOverrides(const ColouringOverrides& overrides, Colouring colouring,
                                  std::string& problem) {
    // The result can be ignored, as TakeColouringOption has already checked this text.
    if (overrides.method)
        ApplyParts(*overrides.method, colouring);
    if (!overrides.gradientFile.empty()) {
        Gradient gradient;
        const FileResult read = ReadGradientFile(overrides.gradientFile, gradient);
        if (!read.ok()) {
            // The method may already have been applied here, so callers must look at problem
            // before using the result. It is not touched on success and should be passed in empty.
            problem = read.message;
            return colouring;
        }
        colouring.gradient = gradient;
        // A gradient asked for colours by the gradient, by the continuous value unless the
        // method says otherwise.
        if (colouring.method == ColourMethod::kPalette && !overrides.method)
            colouring.method = ColourMethod::kContinuous;
    }
    return colouring;
}
