/*
 * Picks one of three outputs from the name given and puts it behind a common interface: a
 * container file, an AVI file or a folder of PNG files. OpenAssembledVideo settles the codec,
 * makes the output and opens it; the caller then writes the frames and ends with Finish. The two
 * video outputs pass frames on without their number, so they depend on the order of the calls,
 * while the folder uses the number to name each file.
 */
#include "assembled_video.h"

#include <cstdio>
#include <filesystem>

#include "atomic_file.h"
#include "container_video_writer.h"
#include "image_encoder.h"
#include "video_compressor.h"
#include "video_file_writer.h"

namespace {

class ContainerOutput : public AssembledVideo {
  public:
    explicit ContainerOutput(const std::string& path) : m_writer(path) {}
    FileResult Open(const std::string& codec, int32_t width, int32_t height, int32_t fps) {
        VideoCompressorSettings settings;
        settings.name = codec;
        return m_writer.Open(settings, width, height, fps);
    }
    FileResult Write(int32_t, const DibImage& frame) override { return m_writer.WriteFrame(frame); }
    FileResult Finish() override { return m_writer.Finish(); }

  private:
    ContainerVideoWriter m_writer;
};

class AviOutput : public AssembledVideo {
  public:
    explicit AviOutput(const std::string& path) : m_writer(path) {}
    FileResult Open(const std::string& codec, int32_t width, int32_t height, int32_t fps,
                    int32_t frames) {
        VideoCompressorSettings settings;
        settings.name = codec;
        return m_writer.Open(settings, width, height, fps, frames);
    }
    FileResult Write(int32_t, const DibImage& frame) override { return m_writer.WriteFrame(frame); }
    FileResult Finish() override { return m_writer.Finish(); }

  private:
    VideoFileWriter m_writer;
};

// Holds nothing open between frames: each Write makes a whole file of its own, which leaves Finish
// nothing to do.
class PngFramesOutput : public AssembledVideo {
  public:
    explicit PngFramesOutput(std::string dir) : m_dir(std::move(dir)) {}
    FileResult Write(int32_t n, const DibImage& frame) override {
        char name[32];
        // Padding to eight digits makes the names sort in frame order. The longest int takes 11
        // characters, so the name needs at most 22 bytes with its terminator.
        std::snprintf(name, sizeof name, "frame-%08d.png", int(n));
        return WriteImageFile((std::filesystem::path(m_dir) / name).string(), ImageFormat::kPng,
                              frame, "");
    }
    FileResult Finish() override { return {}; }

  private:
    std::string m_dir;
};

// A name without a container gets the uncompressed codec, which only the AVI output uses, as a
// folder takes no codec. For a container, libx264 wins if listed; otherwise "mp4" gives mpeg4 and
// another container ffv1.
std::string DefaultCodec(const std::string& output) {
    if (ContainerOfName(output).empty())
        return kUncompressedName;
    for (const VideoCompressorInfo& info : AvailableVideoCompressors()) {
        if (info.name == "libx264")
            return info.name;
    }
    return ContainerOfName(output) == "mp4" ? "mpeg4" : "ffv1";
}

bool IsAvi(const std::string& path) {
    const std::string suffix = std::filesystem::path(path).extension().string();
    return suffix == ".avi" || suffix == ".AVI";
}

}  // namespace

// Makes the same two tests as OpenAssembledVideo, so that the answer agrees with the output opened
// there; change them together.
bool IsFramesFolder(const std::string& output) {
    return ContainerOfName(output).empty() && !IsAvi(output);
}

FileResult OpenAssembledVideo(const std::string& output, const std::string& codec, int32_t width,
                              int32_t height, int32_t fps, int32_t frames,
                              std::unique_ptr<AssembledVideo>& video) {
    const std::string name = codec.empty() ? DefaultCodec(output) : codec;
    if (!ContainerOfName(output).empty()) {
        auto container = std::make_unique<ContainerOutput>(output);
        FileResult opened = container->Open(name, width, height, fps);
        // The output is handed over even when opening failed: the result, not the pointer, tells
        // whether frames can be written.
        video = std::move(container);
        return opened;
    }
    if (IsAvi(output)) {
        auto avi = std::make_unique<AviOutput>(output);
        FileResult opened = avi->Open(name, width, height, fps, frames);
        video = std::move(avi);
        return opened;
    }
    // Here a failure returns before video is set, unlike in the two branches above.
    if (FileResult made = MakeFolder(output); !made.ok())
        return made;
    video = std::make_unique<PngFramesOutput>(output);
    return {};
}
