/*
 * Runs the assemble command, from its arguments to its exit status. The parsed options become a
 * plan, which reads the folder's manifest and settles the image size, the range of images and the
 * colouring in one KeyframeAssembly. The output is then opened from that plan and receives the
 * images one by one. Planning has to come first, because opening needs the size and the number of
 * images it works out. Each step returns a Failure, and the first whose status is not kExitDone
 * ends the run.
 */
#include "assemble_command.h"

#include <cmath>
#include <filesystem>
#include <memory>

#include "assemble_options.h"
#include "assembled_video.h"
#include "exit_status.h"
#include "exr_threads.h"
#include "keyframe_assembly.h"
#include "keyframe_manifest.h"
#include "language.h"
#include "message_format.h"

namespace {

// The outcome of a step, success included: a default Failure has the status kExitDone, so "return
// {}" means nothing went wrong. Callers test the status, not the message.
struct Failure {
    int status = kExitDone;
    std::string message;
};

// The output the options name, opened.
Failure OpenOutput(const AssembleOptions& options, const KeyframeAssembly& assembly,
                   std::unique_ptr<AssembledVideo>& output) {
    if (!options.codec.empty() && IsFramesFolder(options.output))
        return {kExitBadInput,
                Messages::tr("--codec ne s'emploie qu'avec une vidéo .mp4, .mkv ou .avi.")};
    // The image count covers just the planned range, both ends included: images 250 to 300 make
    // 51.
    const FileResult opened = OpenAssembledVideo(
        options.output, options.codec, assembly.width, assembly.height, options.framesPerSecond,
        assembly.range.last - assembly.range.first + 1, output);
    return {ExitStatusOf(opened), opened.message};
}

// The assembly the options ask of the folder's keyframes.
Failure Plan(const AssembleOptions& options, KeyframeAssembly& assembly) {
    assembly.dir = options.dir;
    const std::string manifest =
        (std::filesystem::path(options.dir) / kKeyframeManifestName).string();
    // A manifest that cannot be read is kExitBadInput whatever the cause, while errors of the
    // output get their status from ExitStatusOf.
    if (FileResult read = ReadKeyframeManifest(manifest, assembly.sequence); !read.ok())
        return {kExitBadInput, read.message};
    const KeyframeSequence& sequence = assembly.sequence;
    PosterSize sides, asked = options.size;
    // Only 0 x 0 stands for the keyframes' own size; a size with a single side at zero goes on to
    // ResolvePosterSize as it is.
    if (asked.width == 0 && asked.height == 0)
        asked = {sequence.width, sequence.height};
    const double shape = double(sequence.height) / sequence.width;
    if (std::string problem = ResolvePosterSize(shape, asked, sides); !problem.empty())
        return {kExitBadInput, problem};
    // Whole pixels rarely keep the proportions exactly, so a size passes if either side is within
    // one pixel of what the other calls for. With 1920x1080 keyframes the shape is 0.5625: 854x480
    // passes, as 854 calls for a height of 480.375, but 850x480 fails, being 1.875 off in height
    // and about 3.3 in width.
    if (std::abs(sides.height - sides.width * shape) > 1 &&
        std::abs(sides.width - sides.height / shape) > 1) {
        return {
            kExitBadInput,
            Messages::Format(
                Messages::tr(
                    "--size : les images doivent garder les proportions des images clés (%1x%2)."),
                {std::to_string(sequence.width), std::to_string(sequence.height)})};
    }
    assembly.width = sides.width;
    assembly.height = sides.height;
    assembly.frames = AssembledFrameCount(options, sequence.count);
    // AssembledFrameCount stops at kMaxAssembledFrames + 1, so this test also catches counts far
    // beyond the limit.
    if (assembly.frames > kMaxAssembledFrames) {
        return {kExitBadInput, Messages::Format(Messages::tr("La vidéo aurait plus de %1 images."),
                                                {std::to_string(kMaxAssembledFrames)})};
    }
    assembly.range = options.frames.value_or(FrameRange{0, assembly.frames - 1});
    if (assembly.range.first >= assembly.frames) {
        return {kExitBadInput,
                Messages::Format(
                    Messages::tr("--frames : la vidéo a %1 images, de 0 à %2."),
                    {std::to_string(assembly.frames), std::to_string(assembly.frames - 1)})};
    }
    // An end past the video is cut back, whereas a start past it was refused above. For a video of
    // 301 images, 250-400 becomes 250-300 and 301-400 is an error.
    assembly.range.last = std::min(assembly.range.last, assembly.frames - 1);
    if (options.colouring.Any()) {
        if (sequence.format == KeyframeFormat::kPng) {
            return {
                kExitBadInput,
                Messages::Format(
                    Messages::tr("--colouring et --gradient demandent des images clés OpenEXR : "
                                 "celles de « %1 » sont des PNG, qui n'ont que leurs couleurs."),
                    {options.dir})};
        }
        std::string unreadable;
        // The overrides are laid over the colouring of the end view, which supplies whatever they
        // leave alone.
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
    std::unique_ptr<AssembledVideo> output;
    if (Failure failure = OpenOutput(options, assembly, output); failure.status != kExitDone)
        return failure;
    UseExrThreads(0);
    FileResult done = AssembleKeyframes(
        assembly, [&](int32_t n, const DibImage& frame) { return output->Write(n, frame); });
    // Finish is called only once every image has been written, and its own result then decides the
    // exit status.
    if (done.ok())
        done = output->Finish();
    return {ExitStatusOf(done), done.message};
}

}  // namespace

int RunAssembleCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    AssembleOptions options;
    // Only errors in the command line get the hint about --help; those found later, in Assemble,
    // are printed alone.
    if (std::string problem = ParseAssembleOptions(args, options); !problem.empty()) {
        err << Messages::tr("zelvan-render : ") << problem << "\n"
            << Messages::tr("Essayez « zelvan-render assemble --help ».\n");
        return kExitBadInput;
    }
    if (options.help) {
        out << Messages::tr(kAssembleUsage);
        return kExitDone;
    }
    const Failure failure = Assemble(options);
    if (failure.status != kExitDone)
        err << failure.message << "\n";
    return failure.status;
}
