#include "assemble_command.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "assemble_options.h"
#include "container_video_writer.h"
#include "exit_status.h"
#include "exr_threads.h"
#include "image_encoder.h"
#include "keyframe_assembly.h"
#include "keyframe_manifest.h"
#include "video_compressor.h"
#include "video_file_writer.h"

namespace {

struct Failure {
    int status = kExitDone;
    std::string message;
};

// Where the frames go, in order.
class FrameOutput {
  public:
    virtual ~FrameOutput() = default;
    virtual FileResult Write(int32_t n, const DibImage& frame) = 0;
    virtual FileResult Finish() = 0;
};

class ContainerOutput : public FrameOutput {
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

class AviOutput : public FrameOutput {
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

// Numbered PNG files in a folder, each complete or absent.
class PngFramesOutput : public FrameOutput {
  public:
    explicit PngFramesOutput(std::string dir) : m_dir(std::move(dir)) {}
    FileResult Write(int32_t n, const DibImage& frame) override {
        char name[32];
        std::snprintf(name, sizeof name, "frame-%08d.png", int(n));
        return WriteImageFile((std::filesystem::path(m_dir) / name).string(), ImageFormat::kPng,
                              frame, "");
    }
    FileResult Finish() override { return {}; }

  private:
    std::string m_dir;
};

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

// The output the options name, opened.
Failure OpenOutput(const AssembleOptions& options, const KeyframeAssembly& assembly,
                   std::unique_ptr<FrameOutput>& output) {
    const int32_t frames = assembly.range.last - assembly.range.first + 1;
    const std::string codec = options.codec.empty() ? DefaultCodec(options.output) : options.codec;
    FileResult opened;
    if (!ContainerOfName(options.output).empty()) {
        auto container = std::make_unique<ContainerOutput>(options.output);
        opened = container->Open(codec, assembly.width, assembly.height, options.framesPerSecond);
        output = std::move(container);
    } else if (IsAvi(options.output)) {
        auto avi = std::make_unique<AviOutput>(options.output);
        opened = avi->Open(codec, assembly.width, assembly.height, options.framesPerSecond, frames);
        output = std::move(avi);
    } else {
        if (!options.codec.empty())
            return {kExitBadInput, "--codec ne s'emploie qu'avec une vidéo .mp4, .mkv ou .avi."};
        std::error_code error;
        std::filesystem::create_directories(options.output, error);
        if (error || !std::filesystem::is_directory(options.output)) {
            return {kExitBadInput, "Impossible de créer le dossier « " + options.output + " » : " +
                                       SystemErrorText(error ? error.value() : ENOTDIR) + "."};
        }
        output = std::make_unique<PngFramesOutput>(options.output);
    }
    return {ExitStatusOf(opened), opened.message};
}

// The assembly the options ask of the folder's keyframes.
Failure Plan(const AssembleOptions& options, KeyframeAssembly& assembly) {
    assembly.dir = options.dir;
    const std::string manifest =
        (std::filesystem::path(options.dir) / kKeyframeManifestName).string();
    if (FileResult read = ReadKeyframeManifest(manifest, assembly.sequence); !read.ok())
        return {kExitBadInput, read.message};
    const KeyframeSequence& sequence = assembly.sequence;
    PosterSize sides, asked = options.size;
    if (asked.width == 0 && asked.height == 0)
        asked = {sequence.width, sequence.height};
    const double shape = double(sequence.height) / sequence.width;
    if (std::string problem = ResolvePosterSize(shape, asked, sides); !problem.empty())
        return {kExitBadInput, problem};
    if (std::abs(sides.height - sides.width * shape) > 1 &&
        std::abs(sides.width - sides.height / shape) > 1) {
        return {kExitBadInput,
                "--size : les images doivent garder les proportions des images clés (" +
                    std::to_string(sequence.width) + "x" + std::to_string(sequence.height) + ")."};
    }
    assembly.width = sides.width;
    assembly.height = sides.height;
    assembly.frames = AssembledFrameCount(options, sequence.count);
    if (assembly.frames > kMaxAssembledFrames) {
        return {kExitBadInput,
                "La vidéo aurait plus de " + std::to_string(kMaxAssembledFrames) + " images."};
    }
    assembly.range = options.frames.value_or(FrameRange{0, assembly.frames - 1});
    if (assembly.range.first >= assembly.frames) {
        return {kExitBadInput, "--frames : la vidéo a " + std::to_string(assembly.frames) +
                                   " images, de 0 à " + std::to_string(assembly.frames - 1) + "."};
    }
    assembly.range.last = std::min(assembly.range.last, assembly.frames - 1);
    if (options.colouring.Any()) {
        if (sequence.format == KeyframeFormat::kPng) {
            return {kExitBadInput,
                    "--colouring et --gradient demandent des images clés OpenEXR : "
                    "celles de « " +
                        options.dir + " » sont des PNG, qui n'ont que leurs couleurs."};
        }
        std::string unreadable;
        assembly.colouring =
            ApplyColouringOverrides(options.colouring, sequence.end.Colouring(), unreadable);
        if (!unreadable.empty())
            return {kExitBadInput, unreadable};
    }
    return {};
}

Failure Assemble(const AssembleOptions& options) {
    KeyframeAssembly assembly;
    if (Failure failure = Plan(options, assembly); failure.status != kExitDone)
        return failure;
    std::unique_ptr<FrameOutput> output;
    if (Failure failure = OpenOutput(options, assembly, output); failure.status != kExitDone)
        return failure;
    UseExrThreads(0);
    FileResult done = AssembleKeyframes(
        assembly, [&](int32_t n, const DibImage& frame) { return output->Write(n, frame); });
    if (done.ok())
        done = output->Finish();
    return {ExitStatusOf(done), done.message};
}

}  // namespace

int RunAssembleCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    AssembleOptions options;
    if (std::string problem = ParseAssembleOptions(args, options); !problem.empty()) {
        err << "zelvan-render : " << problem << "\n"
            << "Essayez « zelvan-render assemble --help ».\n";
        return kExitBadInput;
    }
    if (options.help) {
        out << kAssembleUsage;
        return kExitDone;
    }
    const Failure failure = Assemble(options);
    if (failure.status != kExitDone)
        err << failure.message << "\n";
    return failure.status;
}
