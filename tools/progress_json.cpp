/*
 * Formats a keyframe's progress as one line of JSON and flushes it, so that a process reading the
 * stream need not wait for more output.
 */
#include "progress_json.h"

#include <cstdio>

std::string JsonString(const std::string& text) {
    std::string json = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (uint8_t(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(uint8_t(c)));
            json += escaped;
        } else {
            json += c;
        }
    }
    return json + "\"";
}

void WriteProgressLine(std::ostream& out, const KeyframeProgress& progress) {
    char numbers[256];
    std::snprintf(numbers, sizeof numbers,
                  "{\"keyframe\":%d,\"rowsDone\":%d,\"rows\":%d,\"elapsedSeconds\":%.3f,"
                  "\"iterationsPerSecond\":%.6g",
                  int(progress.keyframe), int(progress.rowsDone), int(progress.rows),
                  progress.elapsedSeconds, progress.iterationsPerSecond);
    std::string line = numbers;
    // Added apart from the fixed buffer, as a path has no set length.
    if (!progress.file.empty())
        line += ",\"file\":" + JsonString(progress.file);
    out << line << "}\n" << std::flush;
}
