/*
 * Converts a colouring to "key=value" lines and back. Both directions share the tables of names,
 * so a word that is written is one that can be read. ColouringText puts the settings out in a
 * fixed order; ParseColouringText splits the lines, passes each pair to Take, which fills a
 * scratch colouring, and hands that over once all lines and the gradient have passed. Errors
 * travel as text, an empty string meaning success.
 */
#include "colouring_text.h"

#include <array>
#include <set>
#include <string_view>
#include <utility>

#include "gradient_file.h"
#include "language.h"
#include "message_format.h"
#include "text_fields.h"

namespace {

// Pairs each value with its word in the text. The first entry is also what NameOf falls back on.
template <typename E, size_t N>
using Names = std::array<std::pair<E, std::string_view>, N>;

constexpr Names<ColourMethod, 4> kMethods = {{{ColourMethod::kPalette, "palette"},
                                              {ColourMethod::kContinuous, "continuous"},
                                              {ColourMethod::kHistogram, "histogram"},
                                              {ColourMethod::kDistance, "distance"}}};
constexpr Names<DensityUnit, 2> kUnits = {
    {{DensityUnit::kPerIteration, "iteration"}, {DensityUnit::kPerLogIteration, "log-iteration"}}};
constexpr Names<InteriorColour, 2> kInteriors = {
    {{InteriorColour::kInfinite, "infinite"}, {InteriorColour::kPhase, "phase"}}};
constexpr Names<bool, 2> kFlags = {{{false, "0"}, {true, "1"}}};

// A value missing from the table is written as the first name, so the output stays readable by
// ValueOf.
template <typename E, size_t N>
std::string_view NameOf(const Names<E, N>& names, E value) {
    for (const auto& [v, name] : names) {
        if (v == value)
            return name;
    }
    return names.front().second;
}

// Leaves value untouched when the name is unknown. The match is exact, case included.
template <typename E, size_t N>
bool ValueOf(const Names<E, N>& names, std::string_view name, E& value) {
    for (const auto& [v, n] : names) {
        if (n == name) {
            value = v;
            return true;
        }
    }
    return false;
}

// Used for reading. ColouringText spells these keys out itself, so a new number has to be added in
// both places.
constexpr std::array<std::pair<std::string_view, double Colouring::*>, 4> kNumbers = {
    {{"density", &Colouring::density},
     {"offset", &Colouring::offset},
     {"light-angle", &Colouring::lightAngle},
     {"light-strength", &Colouring::lightStrength}}};

// Null means that key is no numeric setting, and Take goes on to its remaining keys.
double* NumberOf(std::string_view key, Colouring& c) {
    for (const auto& [name, field] : kNumbers) {
        if (name == key)
            return &(c.*field);
    }
    return nullptr;
}

// Why value does not fit key, or empty once it is in c.
std::string Take(std::string_view key, std::string_view value, Colouring& c) {
    bool known = true;
    if (key == "method") {
        known = ValueOf(kMethods, value, c.method);
    } else if (key == "density-unit") {
        known = ValueOf(kUnits, value, c.densityUnit);
    } else if (key == "interior") {
        known = ValueOf(kInteriors, value, c.interior);
    } else if (key == "mirror") {
        known = ValueOf(kFlags, value, c.mirror);
    } else if (key == "shading") {
        known = ValueOf(kFlags, value, c.shading);
    } else if (double* field = NumberOf(key, c)) {
        // Parsed into a local, so a refused number doesn't reach the field.
        double number = 0.0;
        // The strength alone has a range here: 0 and 1 pass, 1.5 is refused.
        known = ParseNumber(value, number) &&
                (key != "light-strength" || (number >= 0.0 && number <= 1.0));
        if (known)
            *field = number;
    } else if (key == "stop") {
        // Stops are appended in the order of their lines; whether they make a gradient together is
        // checked after the last line.
        GradientStop stop;
        known = ParseStopText(value, stop);
        if (known)
            c.gradient.stops.push_back(stop);
    } else {
        // An unknown key gets its own message, so that the one below can blame the value.
        return Messages::Format(Messages::tr("réglage « %1 » inconnu"), {std::string(key)});
    }
    if (!known)
        return Messages::Format(Messages::tr("valeur « %1 » incorrecte pour « %2 »"),
                                {std::string(value), std::string(key)});
    return "";
}

}  // namespace

std::string ColouringText(const Colouring& c) {
    std::string text;
    auto line = [&](std::string_view key, std::string_view value) {
        text.append(key).append("=").append(value).append("\n");
    };
    line("method", NameOf(kMethods, c.method));
    line("density-unit", NameOf(kUnits, c.densityUnit));
    line("density", NumberText(c.density));
    line("offset", NumberText(c.offset));
    line("mirror", NameOf(kFlags, c.mirror));
    line("shading", NameOf(kFlags, c.shading));
    line("light-angle", NumberText(c.lightAngle));
    line("light-strength", NumberText(c.lightStrength));
    line("interior", NameOf(kInteriors, c.interior));
    // A gradient without stops writes no line, which reads back as no stops.
    for (const GradientStop& stop : c.gradient.stops)
        line("stop", StopText(stop));
    return text;
}

std::string ParseColouringText(const std::string& text, Colouring& colouring) {
    if (text.size() > kMaxColouringText)
        return Messages::tr("elle est trop longue");
    // Starts from the defaults, which is how a missing setting keeps its own.
    Colouring read;
    // Holds views, not copies, of the keys, so text must stay unchanged while this runs.
    std::set<std::string_view> seen;
    const std::vector<std::string_view> lines = TextLines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string where =
            Messages::Format(Messages::tr("ligne %1 : "), {std::to_string(i + 1)});
        // The first '=' splits the line; a later one stays in the value, so "a=b=c" gives key "a"
        // and value "b=c". A line without one is refused.
        const size_t equals = lines[i].find('=');
        if (equals == std::string_view::npos)
            return Messages::Format(Messages::tr("%1« clé=valeur » est attendu"), {where});
        const std::string_view key = lines[i].substr(0, equals);
        // "stop" is the one key that may repeat. For the others the set refuses the second
        // insertion.
        if (key != "stop" && !seen.insert(key).second)
            return Messages::Format(Messages::tr("%1« %2 » est donné deux fois"),
                                    {where, std::string(key)});
        if (std::string problem = Take(key, lines[i].substr(equals + 1), read); !problem.empty())
            return where + problem;
    }
    // No stops at all is valid and skips the check. A problem here concerns the stops together, so
    // it carries no line number.
    if (!read.gradient.stops.empty()) {
        if (std::string problem = GradientProblem(read.gradient); !problem.empty())
            return problem;
    }
    // The single place that writes to the caller's colouring, reached after every check has
    // passed.
    colouring = std::move(read);
    return "";
}
