/*
 * Renders a range of keyframes, one file at a time, and turns the outcome into an exit status. The
 * options are parsed first, then MakeSequence reads the end view and settles size, count and
 * format, then RenderKeyframes either answers --memory or --list, or prepares the folder and
 * computes. These steps hand back a Failure, and the first one whose status is not kExitDone stops
 * the run. RenderKeyframe starts a second thread just for JSON progress, so that the calling one
 * can report while the other computes.
 */
#include "keyframes_command.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "deep_fra_file.h"
#include "deep_options.h"
#include "exit_status.h"
#include "exr_threads.h"
#include "keyframe_data.h"
#include "keyframe_folder.h"
#include "keyframe_options.h"
#include "language.h"
#include "message_format.h"
#include "progress_json.h"

namespace {

// A default one means success, which is why the functions end with an empty return value; callers
// test status, not message.
struct Failure {
    int status = kExitDone;
    std::string message;
};

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The sequence the options ask of the end view, or why there is none.
Failure MakeSequence(const KeyframeOptions& options, KeyframeSequence& sequence) {
    FractalView end;
    if (FileResult read = ReadViewFile(options.input, end); !read.ok())
        return {kExitBadInput, read.message};
    std::string problem = end.Problem();
    if (!problem.empty())
        return {kExitBadInput, Messages::Format(Messages::tr("%1 : %2"), {options.input, problem})};
    sequence.end = end.WithNormalizedWindow();
    PosterSize sides, asked = options.size;
    // 0 x 0 means no --size and takes the file's own; with one side at 0, ResolvePosterSize below
    // fills it from the window's aspect.
    if (asked.width == 0 && asked.height == 0)
        asked = {end.Width(), end.Height()};
    if (problem = ResolvePosterSize(end.HeightOverWidth(), asked, sides); !problem.empty())
        return {kExitBadInput, problem};
    sequence.width = sides.width;
    sequence.height = sides.height;
    // Checked again because the size may now differ from the one the file was checked with.
    if (problem = KeyframeView(sequence.end, sides.width, sides.height, 0).Problem();
        !problem.empty())
        return {kExitBadInput, problem};
    sequence.count = options.count.value_or(
        KeyframesToWholeWindow(sequence.end, sequence.width, sequence.height));
    sequence.format = options.format;
    return {};
}

// Computes one keyframe and writes its file, telling its progress when asked; kept carries
// the reference orbits from one keyframe to the next.
Failure RenderKeyframe(const KeyframeOptions& options, const KeyframeSequence& sequence, int32_t k,
                       KeptOrbits& kept, std::ostream& err) {
    const auto start = std::chrono::steady_clock::now();
    KeyframeProgress progress{k, 0, sequence.height, 0, 0, ""};
    // Atomic because the reporting thread reads it while the computation runs; done and iterations
    // are plain, and are read after the join or the direct call.
    std::atomic<int32_t> rowsDone{0};
    FileResult done;
    uint64_t iterations = 0;
    auto compute = [&] {
        done = ComputeKeyframe(options.dir, sequence, k, options.threads, &rowsDone, &iterations,
                               &kept);
    };
    if (!options.progressJson) {
        compute();
    } else {
        // The rows done, told as they change, until the computation says it has ended.
        std::mutex mutex;
        std::condition_variable ended;
        bool finished = false;
        std::thread render([&] {
            compute();
            std::lock_guard<std::mutex> lock(mutex);
            finished = true;
            ended.notify_one();
        });
        // The lock is held from here except while waiting, so the end of a very short computation
        // cannot be missed: finished is tested before the first wait.
        std::unique_lock<std::mutex> lock(mutex);
        WriteProgressLine(err, progress);
        // Wakes about every 100 ms, or sooner when notified; a line is written if the row count
        // has moved, so a slow keyframe does not repeat itself.
        while (!ended.wait_for(lock, std::chrono::milliseconds(100), [&] { return finished; })) {
            if (const int32_t rows = rowsDone.load(); rows != progress.rowsDone) {
                progress.rowsDone = rows;
                progress.elapsedSeconds = SecondsSince(start);
                WriteProgressLine(err, progress);
            }
        }
        lock.unlock();
        render.join();
    }
    // A failed keyframe gets no closing line, so a line with "file" means that the computation
    // succeeded.
    if (!done.ok())
        return {ExitStatusOf(done), done.message};
    if (options.progressJson) {
        progress.rowsDone = sequence.height;
        progress.elapsedSeconds = SecondsSince(start);
        progress.iterationsPerSecond =
            progress.elapsedSeconds > 0 ? double(iterations) / progress.elapsedSeconds : 0;
        progress.file = KeyframePath(options.dir, sequence, k);
        WriteProgressLine(err, progress);
    }
    return {};
}

Failure RenderKeyframes(const KeyframeOptions& options, std::ostream& out, std::ostream& err) {
    KeyframeSequence sequence;
    if (Failure failure = MakeSequence(options, sequence); failure.status != kExitDone)
        return failure;
    FrameRange range = options.frames.value_or(FrameRange{0, sequence.count - 1});
    // With 10 keyframes, --frames 5-20 becomes 5-9; a range starting past the end is left empty
    // and the loops do nothing.
    range.last = std::min(range.last, sequence.count - 1);
    // --memory and --list return before the folder is prepared, so they leave it alone.
    if (options.memory) {
        // Keyframe 0 is the deepest.
        out << KeyframeBytes(KeyframeView(sequence.end, sequence.width, sequence.height, 0))
            << "\n";
        return {};
    }
    if (options.list) {
        for (int32_t k = range.first; k <= range.last; ++k)
            out << KeyframePath(options.dir, sequence, k) << "\n";
        return {};
    }
    if (FileResult prepared = PrepareKeyframeFolder(options.dir, sequence); !prepared.ok())
        return {ExitStatusOf(prepared), prepared.message};
    UseExrThreads(options.threads);
    KeptOrbits kept;
    for (int32_t k = range.first; k <= range.last; ++k) {
        // Lets a repeated command go on where an earlier one stopped.
        if (!options.force && KeyframeIsComplete(options.dir, sequence, k))
            continue;
        if (Failure failure = RenderKeyframe(options, sequence, k, kept, err);
            failure.status != kExitDone)
            return failure;
    }
    return {};
}

}  // namespace

int RunKeyframesCommand(const std::vector<std::string>& args, std::ostream& out,
                        std::ostream& err) {
    KeyframeOptions options;
    if (std::string problem = ParseKeyframeOptions(args, options); !problem.empty()) {
        err << Messages::tr("zelvan-render : ") << problem << "\n"
            << Messages::tr("Essayez « zelvan-render keyframes --help ».\n");
        return kExitBadInput;
    }
    if (options.help) {
        out << Messages::tr(kKeyframesUsage);
        return kExitDone;
    }
    const Failure failure = RenderKeyframes(options, out, err);
    if (failure.status != kExitDone)
        err << failure.message << "\n";
    return failure.status;
}
