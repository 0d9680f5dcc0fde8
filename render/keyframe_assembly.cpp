#include "keyframe_assembly.h"

#include <cerrno>
#include <filesystem>
#include <thread>

#include "keyframe_file.h"
#include "keyframe_zoom.h"

namespace {

// The colours of the two keyframes in use, read as the zoom reaches them.
class KeyframeColours {
  public:
    explicit KeyframeColours(const KeyframeAssembly& assembly) : m_assembly(assembly) {}

    // Keyframe k's colours; the other one held is kept only when it is k + 1 or k - 1.
    FileResult Get(int32_t k, const DibImage*& colours) {
        for (Held& held : m_held) {
            if (held.k == k) {
                colours = &held.image;
                return {};
            }
        }
        Held& slot = m_held[0].k == k + 1 || m_held[0].k == k - 1 ? m_held[1] : m_held[0];
        slot.k = -1;
        const std::string path = (std::filesystem::path(m_assembly.dir) /
                                  KeyframeFileName(k, m_assembly.sequence.format))
                                     .string();
        if (FileResult read =
                ReadKeyframeColours(path, m_assembly.sequence, k, slot.image, m_assembly.colouring);
            !read.ok())
            return read;
        slot.k = k;
        colours = &slot.image;
        return {};
    }

  private:
    struct Held {
        int32_t k = -1;
        DibImage image;
    };
    const KeyframeAssembly& m_assembly;
    Held m_held[2];
};

}  // namespace

FileResult AssembleKeyframes(const KeyframeAssembly& assembly, const AssembledFrameSink& sink) {
    // Each frame is made while the sink takes the one before on a thread of its own (the
    // compressor's colour conversion and much of its work happen there), so that neither
    // waits for the other.
    DibImage frames[2];
    for (DibImage& frame : frames) {
        if (!frame.Create(assembly.width, assembly.height))
            return FileResult::Failure(FileErrorKind::Write, SystemErrorText(ENOMEM));
    }
    std::thread taking;
    FileResult taken;
    auto sinkDone = [&] {
        if (taking.joinable())
            taking.join();
        return taken;
    };
    KeyframeColours colours(assembly);
    for (int32_t n = assembly.range.first; n <= assembly.range.last; ++n) {
        const ZoomPosition position = ZoomPositionOf(n, assembly.frames, assembly.sequence.count);
        const DibImage* inner = nullptr;
        const DibImage* outer = nullptr;
        FileResult read = colours.Get(position.keyframe, inner);
        if (read.ok() && position.outer)
            read = colours.Get(position.keyframe + 1, outer);
        if (!read.ok()) {
            // The frames before fail first.
            const FileResult before = sinkDone();
            return before.ok() ? read : before;
        }
        DibImage& frame = frames[n % 2];
        ComposeFrame(position, *inner, outer, frame);
        if (FileResult before = sinkDone(); !before.ok())
            return before;
        taking = std::thread([&sink, &taken, &frame, n] { taken = sink(n, frame); });
    }
    return sinkDone();
}
