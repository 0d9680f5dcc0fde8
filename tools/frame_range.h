#pragma once

#include <string>

#include "keyframe_sequence.h"

// "A-B": the numbers A to B, both included, 0 <= A <= B. Returns an error message (in
// French) naming option, or an empty text when text is such a range.
std::string ParseFrameRange(const std::string& option, const std::string& text, FrameRange& range);
