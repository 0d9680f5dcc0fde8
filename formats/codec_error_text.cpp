#include "codec_error_text.h"

#include <cerrno>

#include "file_result.h"
#include "language.h"
#include "message_format.h"

std::string CodecFailureReason(const char* libraryMessage, const std::string& otherwise) {
    std::string message = libraryMessage ? libraryMessage : "";
    for (char& c : message)
        c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    // libpng says "insufficient memory", libtiff "Out of memory", "Failed to allocate ..."
    // or "No space for ...".
    for (const char* part : {"memory", "alloc", "no space"}) {
        if (message.find(part) != std::string::npos)
            return SystemErrorText(ENOMEM);
    }
    return otherwise;
}
