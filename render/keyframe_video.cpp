/*
 * Makes a zoom video in two passes: the keyframes go to a folder on disk, then frames assembled
 * from that folder go to the output. The folder links the passes, so a later run skips the
 * keyframes already complete. Progress goes out through atomics, and cancellation comes in through
 * one.
 */
#include "keyframe_video.h"

#include <memory>

#include "assembled_video.h"
#include "exr_threads.h"
#include "keyframe_assembly.h"
#include "keyframe_folder.h"
#include "render_worker.h"

KeyframeVideoEnd MakeKeyframeVideo(const KeyframeVideo& video, const std::atomic<bool>& cancel,
                                   KeyframeVideoSteps& steps, FileResult& failure) {
    const KeyframeSequence& sequence = video.sequence;
    failure = PrepareKeyframeFolder(video.dir, sequence);
    if (!failure.ok())
        return KeyframeVideoEnd::Failed;
    UseExrThreads(kAllThreads);
    // Lives outside the loop so that every keyframe computed in this run is handed the same
    // orbits.
    KeptOrbits kept;
    for (int32_t k = 0; k < sequence.count; ++k) {
        if (cancel.load())
            return KeyframeVideoEnd::Cancelled;
        if (!KeyframeIsComplete(video.dir, sequence, k)) {
            failure = ComputeKeyframe(video.dir, sequence, k, kAllThreads, nullptr, nullptr, &kept);
            if (!failure.ok())
                return KeyframeVideoEnd::Failed;
        }
        steps.keyframes.store(k + 1);
    }
    KeyframeAssembly assembly;
    assembly.dir = video.dir;
    assembly.sequence = sequence;
    assembly.width = sequence.width;
    assembly.height = sequence.height;
    assembly.frames = video.frames;
    // The range includes both ends: 300 frames are 0 .. 299.
    assembly.range = {0, video.frames - 1};
    assembly.colouring = video.colouring;
    std::unique_ptr<AssembledVideo> output;
    failure = OpenAssembledVideo(video.output, "", assembly.width, assembly.height,
                                 video.framesPerSecond, video.frames, output);
    if (!failure.ok())
        return KeyframeVideoEnd::Failed;
    // The callback can stop the assembly only by returning a failure, so this flag tells a cancel
    // from a real write error.
    bool cancelled = false;
    failure = AssembleKeyframes(assembly, [&](int32_t n, const DibImage& frame) {
        if (cancel.load()) {
            cancelled = true;
            return FileResult::Failure(FileErrorKind::Write, "");
        }
        FileResult written = output->Write(n, frame);
        steps.frames.store(n + 1);
        return written;
    });
    if (cancelled) {
        // Clears the placeholder failure, as a cancelled run has no error to report.
        failure = {};
        return KeyframeVideoEnd::Cancelled;
    }
    // Finish runs only after every frame succeeded; a cancel set after the last frame's check no
    // longer has an effect.
    if (failure.ok())
        failure = output->Finish();
    return failure.ok() ? KeyframeVideoEnd::Written : KeyframeVideoEnd::Failed;
}
