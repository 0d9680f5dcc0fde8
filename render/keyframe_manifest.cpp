/*
 * Turns a keyframe sequence into the manifest's text and back. Encoding has a fixed order and
 * spelling, while reading gathers the values by key, checks them, and only then decodes the view.
 * The caller's sequence is assigned last, so a failed read leaves it as it was.
 */
#include "keyframe_manifest.h"

#include <charconv>
#include <sstream>

#include "deep_fra_file.h"
#include "file_reading.h"
#include "image_description.h"
#include "language.h"
#include "message_format.h"

namespace {

constexpr char kFirstLine[] = "zelvan-keyframes 1";

// The whole text must be one number that fits: an empty text, "12a" or an overflow is refused.
// "-3" passes, so callers check the range themselves.
bool ReadNumber(const std::string& text, int32_t& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

}  // namespace

// PrepareKeyframeFolder compares this text byte for byte with the file present, so a change of
// order or spacing here would make it refuse folders already begun.
std::string EncodeKeyframeManifest(const KeyframeSequence& sequence) {
    return std::string(kFirstLine) + "\ncount " + std::to_string(sequence.count) + "\nsize " +
           std::to_string(sequence.width) + "x" + std::to_string(sequence.height) + "\nformat " +
           (sequence.format == KeyframeFormat::kExr ? "exr" : "png") + "\nview " +
           DescriptionText(EncodeViewFile(sequence.end)) + "\n";
}

FileResult ReadKeyframeManifest(const std::string& path, KeyframeSequence& sequence) {
    std::string text;
    // The 128 bytes are for what surrounds the view's digits: the fixed words, line ends and three
    // numbers of up to ten digits come to 80.
    if (FileResult read = ReadFilePrefix(path, kMaxDescriptionDigits + 128, text); !read.ok())
        return read;
    const FileResult unreadable = FileResult::Failure(
        FileErrorKind::BadFormat,
        Messages::Format(Messages::tr("« %1 » n'est pas une liste d'images clés lisible."),
                         {path}));
    std::istringstream lines(text);
    std::string line, count, size, format, view;
    if (!std::getline(lines, line) || line != kFirstLine)
        return unreadable;
    // Lines may come in any order; an unknown key is passed over, and the last of a repeated key
    // counts. A missing one leaves its text empty, which the checks below refuse.
    while (std::getline(lines, line)) {
        const size_t space = line.find(' ');
        const std::string key = line.substr(0, space);
        const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
        for (auto [name, field] : {std::pair{"count", &count}, std::pair{"size", &size},
                                   std::pair{"format", &format}, std::pair{"view", &view}}) {
            if (key == name)
                *field = value;
        }
    }
    KeyframeSequence read;
    const size_t x = size.find('x');
    // x is tested before it is used to cut the text: "1920x1080" has it at 4, giving "1920" and
    // "1080".
    if (!ReadNumber(count, read.count) || read.count < 1 || read.count > kMaxKeyframes ||
        x == std::string::npos || !ReadNumber(size.substr(0, x), read.width) ||
        !ReadNumber(size.substr(x + 1), read.height) || (format != "exr" && format != "png"))
        return unreadable;
    read.format = format == "exr" ? KeyframeFormat::kExr : KeyframeFormat::kPng;
    FractalParams params;
    std::optional<DeepView> deep;
    Colouring colouring;
    if (!DecodeDescriptionText(view, path, params, deep, colouring).ok())
        return unreadable;
    read.end = ViewOfFile(params, deep, colouring);
    // The size is checked before KeyframeView receives it, so keyframe 0's view is only made with
    // positive dimensions.
    if (!read.end.Problem().empty() || read.width < 1 || read.height < 1 ||
        !KeyframeView(read.end, read.width, read.height, 0).Problem().empty())
        return unreadable;
    sequence = read;
    return {};
}
