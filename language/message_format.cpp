/*
 * Fills numbered placeholders in one left-to-right pass over the pattern.
 */
#include "message_format.h"

#include <cstddef>

std::string Messages::Format(const char* pattern, std::initializer_list<std::string> args) {
    std::string text;
    for (const char* c = pattern; *c; ++c) {
        // args.size() means no placeholder: with two arguments, %2 gives index 1, while %3 gives 2
        // and stays as text.
        const std::size_t index =
            c[0] == '%' && c[1] >= '1' && c[1] <= '9' ? c[1] - '1' : args.size();
        if (index < args.size()) {
            text += args.begin()[index];
            ++c;
        } else {
            text += *c;
        }
    }
    return text;
}
