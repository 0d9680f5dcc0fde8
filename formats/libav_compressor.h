#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "file_result.h"
#include "video_compressor.h"

// The libavcodec encoders offered for AVI files that this machine's libavcodec provides.
std::vector<VideoCompressorInfo> LibavCompressors();

// Why the encoder of that name cannot write images of width x height decodably, or an
// empty text (also for a name it does not know).
std::string LibavSizeProblem(const std::string& name, int32_t width, int32_t height);

// One of those encoders, by name; settings are already checked for range.
FileResult CreateLibavCompressor(const VideoCompressorSettings& settings, int32_t width,
                                 int32_t height, int32_t framesPerSecond,
                                 std::unique_ptr<VideoCompressor>& out);

// The same encoder for a file that keeps the codec's headers apart from the frames, as MP4
// and Matroska do; parameters gets the stream's codec parameters. The frames come out in
// the order of the images, each one's presentation time its number.
struct AVCodecParameters;
FileResult CreateLibavStreamCompressor(const VideoCompressorSettings& settings, int32_t width,
                                       int32_t height, int32_t framesPerSecond,
                                       AVCodecParameters& parameters,
                                       std::unique_ptr<VideoCompressor>& out);
