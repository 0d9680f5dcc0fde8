#pragma once

#include <cstddef>

// The English translations of the catalogue's context "Messages", generated at build time
// from res/translations/zelvan_en.ts by make_message_table.
struct MessageTranslation {
    const char* french;
    const char* english;
};
extern const MessageTranslation kEnglishMessages[];
extern const std::size_t kEnglishMessageCount;
