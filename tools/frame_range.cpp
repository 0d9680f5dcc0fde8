/*
 * Turns text such as "3-12" into an inclusive range, which stays untouched when the text is
 * refused.
 */
#include "frame_range.h"

#include "language.h"
#include "message_format.h"
#include "parse_number.h"

std::string ParseFrameRange(const std::string& option, const std::string& text, FrameRange& range) {
    // The first dash splits the text, so "-5" has an empty first half and is refused.
    const size_t dash = text.find('-');
    int first = 0, last = 0;
    if (dash == std::string::npos || !ParseWholeNumber(text.substr(0, dash), first) ||
        !ParseWholeNumber(text.substr(dash + 1), last) || first < 0 || last < first)
        return Messages::Format(
            Messages::tr("%1 attend une plage A-B de numéros, 0 <= A <= B, pas « %2 »."),
            {option, text});
    range = {first, last};
    return "";
}
