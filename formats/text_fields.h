#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Pieces of the small text formats (gradients, colourings), read in the C locale whatever
// the process's.

// The lines of text, split at LF, a CR before it dropped; a UTF-8 byte order mark at the
// start is skipped. A last line without LF counts, an empty one after the last LF does not.
std::vector<std::string_view> TextLines(std::string_view text);
// The words of a line, between spaces and tabs.
std::vector<std::string_view> Words(std::string_view line);
// The whole of word as a finite decimal number ("0.25", "-1e-3"); false otherwise.
bool ParseNumber(std::string_view word, double& value);
// The whole of word as a whole number from 0 to 255.
bool ParseByte(std::string_view word, uint32_t& value);
// Exactly six hexadecimal digits RRGGBB, either case, as 0x00RRGGBB.
bool ParseHexColour(std::string_view word, uint32_t& colour);
// The shortest decimal that reads back as value exactly.
std::string NumberText(double value);
// 0x00RRGGBB as six uppercase digits.
std::string HexColourText(uint32_t colour);
