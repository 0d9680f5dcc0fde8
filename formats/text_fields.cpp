/*
 * Splits text into lines and words, and converts numbers and colours in both directions. The
 * pieces are views into the caller's text, which must outlive them. The parsers write their output
 * only on success, so a caller's default survives a bad word.
 */
#include "text_fields.h"

#include <charconv>
#include <cmath>

std::vector<std::string_view> TextLines(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        // Without a further LF, end is npos and substr takes all the rest. "a\r\n\nb" gives "a",
        // an empty line and "b".
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        lines.push_back(line);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t pos = 0;
    while (pos < line.size()) {
        const size_t start = line.find_first_not_of(" \t", pos);
        if (start == std::string_view::npos)
            break;
        // At the last word the search gives npos, which min brings back to the line's length.
        const size_t end = std::min(line.find_first_of(" \t", start), line.size());
        words.push_back(line.substr(start, end - start));
        pos = end;
    }
    return words;
}

bool ParseNumber(std::string_view word, double& value) {
    // from_chars takes a minus sign only.
    if (word.starts_with('+')) {
        word.remove_prefix(1);
        // Otherwise "+-5" would pass as -5.
        if (word.starts_with('-'))
            return false;
    }
    double v = 0.0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), v);
    // The end test refuses "1.5x"; isfinite refuses "inf" and "nan", which from_chars accepts.
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

bool ParseByte(std::string_view word, uint32_t& value) {
    uint32_t v = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), v);
    // An unsigned target makes from_chars refuse "-1"; 256 parses but exceeds the limit.
    if (error != std::errc() || end != word.data() + word.size() || v > 255)
        return false;
    value = v;
    return true;
}

bool ParseHexColour(std::string_view word, uint32_t& colour) {
    // from_chars would also accept fewer digits, such as "FFF".
    if (word.size() != 6)
        return false;
    uint32_t v = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), v, 16);
    if (error != std::errc() || end != word.data() + word.size())
        return false;
    colour = v;
    return true;
}

std::string NumberText(double value) {
    // The shortest form of a double takes at most 24 characters.
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return std::string(text, error == std::errc() ? end : text);
}

std::string HexColourText(uint32_t colour) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text(6, '0');
    // Fills from the last digit, four bits at a time; bits above the lowest 24 are ignored.
    for (int i = 5; i >= 0; --i, colour >>= 4)
        text[size_t(i)] = kDigits[colour & 15];
    return text;
}
