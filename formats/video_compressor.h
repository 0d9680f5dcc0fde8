#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "avi_writer.h"
#include "file_result.h"

inline constexpr const char* kUncompressedName = "raw";
inline constexpr int32_t kMinVideoQuality = 1;
inline constexpr int32_t kMaxVideoQuality = 100;
inline constexpr int32_t kDefaultVideoQuality = 75;
inline constexpr int32_t kDefaultKeyFrameInterval = 15;

// One compressor the user may choose, with the settings it takes.
struct VideoCompressorInfo {
    std::string name;         // "raw", or the name of the libavcodec encoder ("ffv1", "mjpeg" ...)
    std::string label;        // shown to the user
    bool lossless = false;    // frames decode to exactly the pixels given
    bool hasQuality = false;  // VideoCompressorSettings::quality applies
    bool hasKeyFrameInterval = false;  // VideoCompressorSettings::keyFrameInterval applies
};

// The uncompressed form first, then the libavcodec encoders this machine has that suit AVI.
std::vector<VideoCompressorInfo> AvailableVideoCompressors();

struct VideoCompressorSettings {
    std::string name = kUncompressedName;
    int32_t quality = kDefaultVideoQuality;  // kMinVideoQuality (smallest) .. kMaxVideoQuality
    int32_t keyFrameInterval = kDefaultKeyFrameInterval;  // a key frame every so many, >= 1
};

// Receives the compressed frames in stream order.
using CompressedFrameSink = std::function<FileResult(const void* data, size_t size, bool keyFrame)>;

// Turns images of one size (top-down 0x00RRGGBB pixels, as DibImage holds them) into the
// frames of an AVI video stream.
class VideoCompressor {
  public:
    virtual ~VideoCompressor() = default;

    // The stream's handler and format, with the frame rate given at creation.
    virtual const AviVideoFormat& Format() const = 0;
    // Compresses one image. Its frame reaches sink during this call or a later one (an
    // encoder may hold a few frames back); the order of the images is kept.
    virtual FileResult Compress(const uint32_t* bits, const CompressedFrameSink& sink) = 0;
    // After the last image: hands the frames still held to sink.
    virtual FileResult Flush(const CompressedFrameSink& sink) = 0;
};

// Why the compressor of that name cannot write a video of width x height images that
// decodes, or an empty text when it can. Ask before an export: CreateVideoCompressor
// refuses such a size with the same message.
std::string VideoSizeProblem(const std::string& name, int32_t width, int32_t height);

// The compressor named in settings for images of width x height at framesPerSecond.
FileResult CreateVideoCompressor(const VideoCompressorSettings& settings, int32_t width,
                                 int32_t height, int32_t framesPerSecond,
                                 std::unique_ptr<VideoCompressor>& out);
