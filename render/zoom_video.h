#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "animation_path.h"
#include "dib_image.h"
#include "file_result.h"
#include "fractal_view.h"
#include "video_file_writer.h"

// A zoom between two views, the start's image size for every frame.
struct ZoomVideo {
    FractalView start;  // everything every frame shares
    FractalView end;
    int32_t duration = kDefaultAnimationDuration;  // seconds
    int32_t framesPerSecond = kDefaultFramesPerSecond;
    bool reverse = false;  // frame 0 shows the end, the last frame the start
};

// The frames of a zoom. Between two records they go from corner to corner
// (MakeAnimationPath); when either end is deep, along the path of InterpolateViews in full
// precision, each frame that doubles hold computed as its record, the others deep.
class ZoomPath {
  public:
    explicit ZoomPath(const ZoomVideo& video);
    int32_t LastFrame() const { return m_nLastFrame; }
    FractalView Frame(int32_t i) const;

  private:
    FractalParams m_settings;
    std::optional<AnimationPath> m_records;
    std::optional<DeepAnimationPath> m_deep;
    int32_t m_nLastFrame = 0;
};

// Told of each frame once it is computed, before it is written, with its image (which the
// caller may keep, to show it); called on the exporter's thread.
using ZoomFrameDone = std::function<void(int32_t frame, std::shared_ptr<const DibImage> image)>;

enum class ZoomVideoEnd { Written, Cancelled, Failed };

// Computes the frames of path one after the other, each into an image of its own on the
// shared pool, and writes them to writer, which is open for path's frames at the start's
// size; then finishes the file. cancel is looked at after each frame has been told to
// frameDone (may be empty): once set, that frame and the file are given up, leaving no file.
// On Failed, failure says why.
ZoomVideoEnd WriteZoomVideo(const ZoomPath& path, VideoFileWriter& writer,
                            const std::atomic<bool>& cancel, const ZoomFrameDone& frameDone,
                            FileResult& failure);
