#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "avi_writer.h"
#include "dib_image.h"
#include "file_result.h"
#include "video_compressor.h"

// Writes a video of images of one size into an AVI file through a chosen compressor, whole
// or not at all: the file appears only when Finish succeeds. A writer given up before (a
// failure, a cancelled export) leaves no file and the target as it was. Any failure ends
// the writer; later calls fail too.
class VideoFileWriter {
  public:
    explicit VideoFileWriter(std::string path) : m_avi(std::move(path)) {}

    // Creates the compressor and the temporary file. frameCount is the number of frames
    // the video will have (at most).
    FileResult Open(const VideoCompressorSettings& settings, int32_t width, int32_t height,
                    int32_t framesPerSecond, int32_t frameCount);
    // Appends image, which must have the size given to Open, as the next frame.
    FileResult WriteFrame(const DibImage& image);
    // After the last frame: the compressor's last frames, the indexes, the file in place.
    FileResult Finish();

  private:
    FileResult Abandon(FileResult failure);

    AviWriter m_avi;
    std::unique_ptr<VideoCompressor> m_compressor;  // while open
    CompressedFrameSink m_sink;
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
    int32_t m_nFrameCount = 0;
    int32_t m_nFramesGiven = 0;
};
