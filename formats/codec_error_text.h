#pragma once

#include <string>

// The image libraries' own messages are English, and what a user reads of their failures
// is the program's: the one failure of theirs worth telling apart is running out of memory
// (their texts for it vary); any other is `otherwise`, which the caller words for what it
// was doing. Failures of the file itself never come this way: they are the sink's or the
// source's own messages.
std::string CodecFailureReason(const char* libraryMessage, const std::string& otherwise);
