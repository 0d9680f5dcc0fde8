#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "dib_image.h"
#include "file_result.h"
#include "video_compressor.h"

// The containers libavformat writes for us, by the file name's suffix (any case): ".mp4"
// and ".mkv"; an empty text for any other name.
std::string ContainerOfName(const std::string& path);

// Why the container of path cannot hold the named compressor's frames, or an empty text
// when it can ("raw" is AVI's alone).
std::string ContainerCodecProblem(const std::string& path, const std::string& codec);

// Writes a video of images of one size into an MP4 or Matroska file through one of the
// libavcodec compressors, whole or not at all: the file takes the path's place only when
// Finish succeeds (AtomicFileWriter). The file names no program version or date, so the
// same frames give the same bytes. Any failure ends the writer; later calls fail too.
class ContainerVideoWriter {
  public:
    explicit ContainerVideoWriter(std::string path);
    ContainerVideoWriter(const ContainerVideoWriter&) = delete;
    ContainerVideoWriter& operator=(const ContainerVideoWriter&) = delete;
    ~ContainerVideoWriter();

    FileResult Open(const VideoCompressorSettings& settings, int32_t width, int32_t height,
                    int32_t framesPerSecond);
    // Appends image, of the size given to Open, as the next frame.
    FileResult WriteFrame(const DibImage& image);
    // After the last frame: the compressor's last frames, the index, the file in place.
    FileResult Finish();

  private:
    struct State;
    std::unique_ptr<State> m_state;
};
