#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "file_result.h"
#include "video_compressor.h"

// The libavcodec encoders offered for AVI files that this machine's libavcodec provides.
std::vector<VideoCompressorInfo> LibavCompressors();

// One of those encoders, by name; settings are already checked for range.
FileResult CreateLibavCompressor(const VideoCompressorSettings& settings, int32_t width,
                                 int32_t height, int32_t framesPerSecond,
                                 std::unique_ptr<VideoCompressor>& out);
