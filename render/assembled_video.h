#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "dib_image.h"
#include "file_result.h"

// Where the frames of a video assembled from keyframes go, in order: an MP4 or Matroska
// file (libavformat), an AVI file, or, for any other name, a folder of numbered PNG files
// (frame-00000042.png), each complete or absent. A video file appears only once Finish
// succeeds; one given up before leaves none.
class AssembledVideo {
  public:
    virtual ~AssembledVideo() = default;
    // Frame n of the whole video, of the size the video was opened for.
    virtual FileResult Write(int32_t n, const DibImage& frame) = 0;
    virtual FileResult Finish() = 0;
};

// Whether output names a folder of PNG frames rather than a video file.
bool IsFramesFolder(const std::string& output);

// Opens output for frames of width x height at fps, frames of them at most. An empty codec
// is the output's default: libx264 in MP4 and Matroska when the machine has it (else mpeg4
// and ffv1), raw in AVI. A missing folder is made.
FileResult OpenAssembledVideo(const std::string& output, const std::string& codec, int32_t width,
                              int32_t height, int32_t fps, int32_t frames,
                              std::unique_ptr<AssembledVideo>& video);
