/*
 * Reads gradient files of three kinds and writes the program's own kind. Decoding splits the text
 * into lines, picks a reader from the words of the first one and fills a local gradient, which
 * replaces the caller's only when the reader reports no problem. The readers return a French
 * reason, empty on success, which the decoder wraps in a message naming the file. Writing goes the
 * other way: the stops are validated, turned into text, then written in one piece.
 */
#include "gradient_file.h"

#include <vector>

#include "atomic_file.h"
#include "file_reading.h"
#include "ggr_gradient.h"
#include "language.h"
#include "message_format.h"
#include "text_fields.h"

namespace {

constexpr size_t kMapColours = 256;

std::string LineText(size_t index) {
    // Indexes count from 0 and the lines shown to the user from 1. The text ends in its own
    // separator, so the messages put %1 right against their first word.
    return Messages::Format(Messages::tr("ligne %1 : "), {std::to_string(index + 1)});
}

bool IsSkipped(std::string_view line) {
    const std::vector<std::string_view> words = Words(line);
    // The empty test must come first, since front() needs at least one word.
    return words.empty() || words.front().starts_with('#');
}

// Our format's stops, from the line after the first; why not, or empty.
std::string OurStops(const std::vector<std::string_view>& lines, Gradient& gradient) {
    for (size_t i = 1; i < lines.size(); ++i) {
        if (IsSkipped(lines[i]))
            continue;
        GradientStop stop;
        if (!ParseStopText(lines[i], stop))
            return Messages::Format(
                Messages::tr("%1une position de 0 à 1 et une couleur RRGGBB sont attendues"),
                {LineText(i)});
        // Tested before adding, so exactly kMaxGradientStops stops are accepted and one more is an
        // error.
        if (gradient.stops.size() == kMaxGradientStops)
            return Messages::Format(Messages::tr("il a plus de %1 couleurs"),
                                    {std::to_string(kMaxGradientStops)});
        // Equal positions pass, as a sharp edge needs two stops at one place.
        if (!gradient.stops.empty() && stop.position < gradient.stops.back().position)
            return Messages::Format(Messages::tr("%1les positions ne doivent pas décroître"),
                                    {LineText(i)});
        gradient.stops.push_back(stop);
    }
    return gradient.stops.empty() ? Messages::tr("il ne contient aucune couleur") : "";
}

std::string MapStops(const std::vector<std::string_view>& lines, Gradient& gradient) {
    std::vector<uint32_t> colours;
    // The loop ends at the 256th colour, so later lines are not even parsed and cannot cause an
    // error. Blank lines do not count towards the 256.
    for (size_t i = 0; i < lines.size() && colours.size() < kMapColours; ++i) {
        const std::vector<std::string_view> words = Words(lines[i]);
        if (words.empty())
            continue;
        uint32_t r = 0, g = 0, b = 0;
        if (words.size() < 3 || !ParseByte(words[0], r) || !ParseByte(words[1], g) ||
            !ParseByte(words[2], b))
            return Messages::Format(
                Messages::tr("%1trois nombres de 0 à 255 (rouge, vert, bleu) sont attendus"),
                {LineText(i)});
        // Packed as 0xRRGGBB: 255 128 0 becomes 0xFF8000.
        colours.push_back((r << 16) | (g << 8) | b);
    }
    if (colours.empty())
        return Messages::tr("il ne contient aucune couleur");
    for (size_t i = 0; i < colours.size(); ++i) {
        // A single colour goes at 0, where the division would be 0 by 0. Three colours go at 0,
        // 0.5 and 1.
        const double position = colours.size() == 1 ? 0.0 : double(i) / double(colours.size() - 1);
        gradient.stops.push_back({position, colours[i]});
    }
    return "";
}

}  // namespace

std::string StopText(const GradientStop& stop) {
    return NumberText(stop.position) + " " + HexColourText(stop.colour);
}

bool ParseStopText(std::string_view text, GradientStop& stop) {
    const std::vector<std::string_view> words = Words(text);
    // Parsed into a local, so that stop keeps its value when the text is refused.
    GradientStop read;
    if (words.size() != 2 || !ParseNumber(words[0], read.position) || read.position < 0.0 ||
        read.position > 1.0 || !ParseHexColour(words[1], read.colour))
        return false;
    stop = read;
    return true;
}

std::string GradientProblem(const Gradient& gradient) {
    const std::vector<GradientStop>& stops = gradient.stops;
    if (stops.empty())
        return Messages::tr("le dégradé n'a aucune couleur");
    if (stops.size() > kMaxGradientStops)
        return Messages::Format(Messages::tr("le dégradé a plus de %1 couleurs"),
                                {std::to_string(kMaxGradientStops)});
    for (size_t i = 0; i < stops.size(); ++i) {
        // Written as a negated range because comparisons with NaN are false: a NaN position is
        // refused here, where testing for below 0 or above 1 would let it through.
        if (!(stops[i].position >= 0.0 && stops[i].position <= 1.0))
            return Messages::tr("une position du dégradé n'est pas entre 0 et 1");
        if (i > 0 && stops[i].position < stops[i - 1].position)
            return Messages::tr("les positions du dégradé décroissent");
        // The file has six hexadecimal digits for a colour, so bits above the low 24 have no place
        // in it.
        if (stops[i].colour > 0xFFFFFF)
            return Messages::tr("une couleur du dégradé n'est pas de la forme RRGGBB");
    }
    return "";
}

// Does not check the stops: call GradientProblem first, as WriteGradientFile does, or the text may
// be one that DecodeGradientText refuses.
std::string EncodeGradientText(const Gradient& gradient) {
    std::string text = std::string(kGradientFileHeader) + "\n";
    for (const GradientStop& stop : gradient.stops)
        text += StopText(stop) + "\n";
    return text;
}

FileResult DecodeGradientText(std::string_view text, const std::string& name, Gradient& gradient) {
    const std::string quoted = Messages::Format(Messages::tr("« %1 »"), {name});
    if (text.empty())
        return FileResult::Failure(
            FileErrorKind::Truncated,
            Messages::Format(Messages::tr("Le fichier %1 est vide."), {quoted}));
    const std::vector<std::string_view> lines = TextLines(text);
    const std::vector<std::string_view> first =
        lines.empty() ? std::vector<std::string_view>{} : Words(lines.front());
    Gradient read;
    std::string problem;
    // Two words are enough to claim our format, so "Zelvan gradient 2" gets the message about
    // versions instead of being tried as a palette and reported as bad numbers.
    if (first.size() >= 2 && first[0] == "Zelvan" && first[1] == "gradient") {
        if (first.size() != 3 || first[2] != "1") {
            return FileResult::Failure(
                FileErrorKind::BadFormat,
                Messages::Format(
                    Messages::tr("Le dégradé %1 est d'une version que ce programme ne lit pas."),
                    {quoted}));
        }
        problem = OurStops(lines, read);
    } else if (first.size() == 2 && first[0] == "GIMP" && first[1] == "Gradient") {
        problem = GgrStops(lines, read);
    } else {
        // With no header to recognise, a palette is the last resort, so a file of some unrelated
        // kind usually fails here with a complaint about three numbers.
        problem = MapStops(lines, read);
    }
    if (!problem.empty()) {
        return FileResult::Failure(
            FileErrorKind::BadFormat,
            Messages::Format(Messages::tr("Le dégradé %1 est illisible : %2."), {quoted, problem}));
    }
    // Reached only without a problem; the stops gathered before an error are dropped with the
    // local gradient.
    gradient = std::move(read);
    return {};
}

FileResult ReadGradientFile(const std::string& path, Gradient& gradient) {
    std::string bytes;
    // Asking for one byte more than the limit reveals a file that is too large without reading it
    // whole: 1048576 bytes are accepted, while 1048577 or more come back as 1048577 and are
    // refused.
    if (FileResult result = ReadFilePrefix(path, kMaxGradientFileSize + 1, bytes); !result.ok())
        return result;
    if (bytes.size() > kMaxGradientFileSize) {
        return FileResult::Failure(
            FileErrorKind::BadFormat,
            Messages::Format(
                Messages::tr("Le fichier « %1 » est trop grand pour un dégradé (plus de 1 Mio)."),
                {path}));
    }
    return DecodeGradientText(bytes, path, gradient);
}

FileResult WriteGradientFile(const std::string& path, const Gradient& gradient) {
    // Checked before the path is touched, so a gradient that cannot be written leaves an existing
    // file as it was.
    if (std::string problem = GradientProblem(gradient); !problem.empty())
        return FileResult::Failure(
            FileErrorKind::Invalid,
            Messages::Format(Messages::tr("« %1 » ne peut pas être écrit : %2."), {path, problem}));
    const std::string text = EncodeGradientText(gradient);
    return WriteWholeFile(path, text.data(), text.size());
}
