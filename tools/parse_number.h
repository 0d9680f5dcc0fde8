#pragma once

#include <charconv>
#include <string>

// A whole decimal number and nothing else ("12", not "12x" nor "").
inline bool ParseWholeNumber(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}
