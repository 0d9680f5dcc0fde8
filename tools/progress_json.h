#pragma once

#include <cstdint>
#include <ostream>
#include <string>

// Where a keyframe's computation stands, as one line of JSON:
// {"keyframe":3,"rowsDone":120,"rows":480,"elapsedSeconds":1.5,"iterationsPerSecond":2e+08}
// and at the keyframe's end "file" after these, its path.
struct KeyframeProgress {
    int32_t keyframe = 0;
    int32_t rowsDone = 0;
    int32_t rows = 0;
    double elapsedSeconds = 0;
    double iterationsPerSecond = 0;  // 0 until known
    std::string file;                // empty but at the end
};

// Writes the line and flushes it.
void WriteProgressLine(std::ostream& out, const KeyframeProgress& progress);

// text as a JSON string, quotes included.
std::string JsonString(const std::string& text);
