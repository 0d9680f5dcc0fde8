/*
 * Records images as an MP4 or Matroska video through libavcodec and libavformat. WriteFrame hands
 * an image to the compressor, which returns compressed frames through the sink to State::Write;
 * that passes them to the muxer, whose bytes come back through WritePacket and Seek into the
 * atomic file. Finish drains the compressor, writes the trailer and commits, in that order. The
 * first failure is kept in State, and later calls to WriteFrame and Finish return it.
 */
#include "container_video_writer.h"

#include <algorithm>
#include <cctype>

#include "atomic_file.h"
#include "image_encoder.h"
#include "language.h"
#include "libav_compressor.h"
#include "message_format.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

// The dot is kept and letters are lowered: "a/Clip.MP4" gives ".mp4".
std::string Suffix(const std::string& path) {
    const size_t dot = path.rfind('.');
    // A slash after the last dot means the dot belongs to a directory, as in "v1.2/clip", which
    // has no suffix.
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos)
        return "";
    std::string suffix = path.substr(dot);
    // Taken as unsigned char because tolower is undefined for negative values, which bytes of
    // UTF-8 names can be.
    std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return suffix;
}

const AVOutputFormat* FormatOf(const std::string& path) {
    const std::string container = ContainerOfName(path);
    // Null for an unsupported suffix, and also when libavformat has no such muxer.
    return container.empty() ? nullptr : av_guess_format(container.c_str(), nullptr, nullptr);
}

// Every path to the file goes through the atomic writer, which libavformat seeks in to
// fill in sizes and indexes once the frames are written.
struct FileIo {
    // sink is built on file, so file must stay declared before it.
    explicit FileIo(const std::string& path) : file(path), sink(file) {}
    AtomicFileWriter file;
    AtomicFileSink sink;
    // position is where the next bytes go, end the furthest point written. failure keeps the
    // file's own message, since the callbacks below can return just a code to the library.
    int64_t position = 0;
    int64_t end = 0;
    FileResult failure;
};

int WritePacket(void* opaque, uint8_t* data, int size) {
    auto* io = static_cast<FileIo*>(opaque);
    // After one failed write nothing more is written, and the first message stays.
    if (!io->failure.ok())
        return AVERROR(EIO);
    if (FileResult written = io->sink.WriteAt(uint64_t(io->position), data, size_t(size));
        !written.ok()) {
        io->failure = written;
        return AVERROR(EIO);
    }
    io->position += size;
    // Filling in an earlier field must not shrink the end: with 5000 bytes written, 8 more at
    // offset 40 leave position at 48 and end at 5000.
    io->end = std::max(io->end, io->position);
    return size;
}

int64_t Seek(void* opaque, int64_t offset, int whence) {
    auto* io = static_cast<FileIo*>(opaque);
    // AVSEEK_FORCE is a flag that may be combined with whence, so it is masked off before the
    // comparison.
    switch (whence & ~AVSEEK_FORCE) {
        // Asks for the size and must leave position alone.
        case AVSEEK_SIZE:
            return io->end;
        case SEEK_SET:
            // Seeking just records the position; WritePacket passes it on with its next write.
            return io->position = offset;
        case SEEK_CUR:
            return io->position += offset;
        case SEEK_END:
            return io->position = io->end + offset;
        default:
            return AVERROR(EINVAL);
    }
}

std::string AvText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

}  // namespace

// Returns libavformat's short names, which av_guess_format looks up; empty for any other suffix.
std::string ContainerOfName(const std::string& path) {
    const std::string suffix = Suffix(path);
    if (suffix == ".mp4")
        return "mp4";
    if (suffix == ".mkv")
        return "matroska";
    return "";
}

std::string ContainerCodecProblem(const std::string& path, const std::string& codec) {
    const AVOutputFormat* format = FormatOf(path);
    const AVCodec* encoder = avcodec_find_encoder_by_name(codec.c_str());
    bool known = false;
    // The encoder must be among the program's own compressors too, not merely exist in libavcodec.
    for (const VideoCompressorInfo& info : LibavCompressors())
        known |= info.name == codec;
    // The null tests come first because encoder->id is read after them. The query can also answer
    // 0 or a negative code for "unknown", and both count as a refusal.
    if (!format || !encoder || !known ||
        avformat_query_codec(format, encoder->id, FF_COMPLIANCE_NORMAL) != 1) {
        return Messages::Format(
            Messages::tr("Le compresseur « %1 » ne s'enregistre pas dans un fichier %2."),
            {codec, Suffix(path)});
    }
    return "";
}

struct ContainerVideoWriter::State {
    explicit State(const std::string& path) : io(path) {}
    ~State() {
        compressor.reset();
        if (context) {
            // The buffer is the context's own by now, maybe another than the one given.
            if (context->pb)
                av_freep(&context->pb->buffer);
            // Frees the context but not its buffer, hence the separate av_freep. It must come
            // before the format context that holds pb goes.
            avio_context_free(&context->pb);
            avformat_free_context(context);
        }
    }

    // Gives the file up with the first failure: the file's own when writing it failed.
    FileResult Abandon(const FileResult& reason) {
        // A failure of the file replaces the library's reason, which would be no more than an I/O
        // error code. Later calls don't overwrite what is stored.
        if (failure.ok())
            failure = io.failure.ok() ? reason : io.failure;
        compressor.reset();
        io.file.Discard();
        return failure;
    }
    FileResult LibraryFailure(const std::string& what, int code) const {
        return io.failure.ok()
                   ? FileResult::Failure(
                         FileErrorKind::Write,
                         Messages::Format(
                             Messages::tr("Impossible d'écrire la vidéo « %1 » : %2 (%3)."),
                             {io.file.path(), what, AvText(code)}))
                   : io.failure;
    }
    FileResult Fail(const std::string& what, int code) {
        return Abandon(LibraryFailure(what, code));
    }
    // Hands one compressed frame to the muxer; called from inside the compressor, so it
    // gives a failure back rather than abandoning the file.
    FileResult Write(const void* data, size_t size, bool keyFrame);

    // The muxer's I/O context points at io and the sink captures this State, so the object must
    // stay at one address; ContainerVideoWriter keeps it on the heap.
    FileIo io;
    AVFormatContext* context = nullptr;
    AVStream* stream = nullptr;
    std::unique_ptr<VideoCompressor> compressor;
    CompressedFrameSink sink;
    int32_t width = 0, height = 0, framesPerSecond = 1;
    // Counts the frames handed to the muxer; the count serves as the next timestamp.
    int64_t packets = 0;
    FileResult failure;
};

FileResult ContainerVideoWriter::State::Write(const void* data, size_t size, bool keyFrame) {
    AVPacket* packet = av_packet_alloc();
    if (!packet)
        return FileResult::Failure(FileErrorKind::Write, SystemErrorText(ENOMEM));
    // The packet borrows these bytes: it has no buffer reference, so av_packet_free leaves them to
    // the caller.
    packet->data = const_cast<uint8_t*>(static_cast<const uint8_t*>(data));
    packet->size = int(size);
    // Equal times for showing and decoding mean that the compressor must deliver frames in display
    // order.
    packet->pts = packet->dts = packets++;
    packet->duration = 1;
    packet->flags = keyFrame ? AV_PKT_FLAG_KEY : 0;
    packet->stream_index = stream->index;
    // Times are counted in frames, but the muxer may have chosen another time base. At 25 frames a
    // second and a base of 1/12800, frame 3 becomes 3 x 512 = 1536.
    av_packet_rescale_ts(packet, AVRational{1, framesPerSecond}, stream->time_base);
    // Written as it is: the muxer copies what it keeps.
    const int r = av_write_frame(context, packet);
    // Freed before r is looked at, so both outcomes release it.
    av_packet_free(&packet);
    if (r < 0)
        return LibraryFailure(Messages::tr("écriture d'une image"), r);
    return {};
}

ContainerVideoWriter::ContainerVideoWriter(std::string path)
    : m_state(std::make_unique<State>(path)) {}

// Defined here, where State is complete, as unique_ptr needs to delete it.
ContainerVideoWriter::~ContainerVideoWriter() = default;

FileResult ContainerVideoWriter::Open(const VideoCompressorSettings& settings, int32_t width,
                                      int32_t height, int32_t framesPerSecond) {
    State& s = *m_state;
    const std::string& path = s.io.file.path();
    // Codec and size are checked before anything is created, so a refusal leaves no temporary
    // behind.
    if (std::string problem = ContainerCodecProblem(path, settings.name); !problem.empty())
        return s.failure = FileResult::Failure(FileErrorKind::Open, problem);
    if (std::string problem = VideoSizeProblem(settings.name, width, height); !problem.empty())
        return s.failure = FileResult::Failure(FileErrorKind::Open, problem);
    AVCodecParameters* parameters = avcodec_parameters_alloc();
    // The compressor comes before the file, so settings it rejects don't create one either.
    // parameters carries the stream's description to the muxer below.
    FileResult created = CreateLibavStreamCompressor(settings, width, height, framesPerSecond,
                                                     *parameters, s.compressor);
    if (created.ok())
        created = s.io.file.Open();
    if (!created.ok()) {
        // parameters belongs to this function, and each way out from here on has to free it.
        avcodec_parameters_free(&parameters);
        s.compressor.reset();
        return s.failure = created;
    }
    s.width = width, s.height = height, s.framesPerSecond = framesPerSecond;
    if (int r = avformat_alloc_output_context2(&s.context, FormatOf(path), nullptr, nullptr);
        r < 0) {
        avcodec_parameters_free(&parameters);
        return s.Fail(Messages::tr("conteneur"), r);
    }
    constexpr int kBufferSize = 1 << 16;
    auto* buffer = static_cast<uint8_t*>(av_malloc(kBufferSize));
    // Opened for writing, with no read callback. On success the context takes over buffer; on
    // failure it is still ours and is freed just below.
    s.context->pb =
        buffer ? avio_alloc_context(buffer, kBufferSize, 1, &s.io, nullptr, WritePacket, Seek)
               : nullptr;
    if (!s.context->pb)
        av_free(buffer);
    // CUSTOM_IO tells libavformat that pb is the caller's to close; BITEXACT keeps volatile data
    // out of the file.
    s.context->flags |= AVFMT_FLAG_CUSTOM_IO | AVFMT_FLAG_BITEXACT;
    s.stream = avformat_new_stream(s.context, nullptr);
    if (!s.context->pb || !s.stream) {
        avcodec_parameters_free(&parameters);
        return s.Fail(Messages::tr("conteneur"), AVERROR(ENOMEM));
    }
    avcodec_parameters_copy(s.stream->codecpar, parameters);
    avcodec_parameters_free(&parameters);
    // A request: avformat_write_header may replace it, which is why Write rescales to the stream's
    // value.
    s.stream->time_base = AVRational{1, framesPerSecond};
    s.stream->avg_frame_rate = s.stream->r_frame_rate = AVRational{framesPerSecond, 1};
    // Needs pb, the codec parameters and the time base in place, so it comes after them all.
    if (int r = avformat_write_header(s.context, nullptr); r < 0)
        return s.Fail(Messages::tr("en-tête"), r);
    s.sink = [&s](const void* data, size_t size, bool keyFrame) {
        return s.Write(data, size, keyFrame);
    };
    return {};
}

FileResult ContainerVideoWriter::WriteFrame(const DibImage& image) {
    State& s = *m_state;
    if (!s.failure.ok())
        return s.failure;
    // No compressor and no failure means that Open has not run or Finish already has.
    if (!s.compressor)
        return FileResult::Failure(FileErrorKind::Write, Messages::tr("Fichier non ouvert."));
    // One image of the wrong size gives up the whole video, not just that frame.
    if (!image.IsValid() || image.Width() != s.width || image.Height() != s.height) {
        return s.Abandon(FileResult::Failure(
            FileErrorKind::Write,
            Messages::Format(
                Messages::tr("L'image (%1 × %2) n'a pas la taille de la vidéo (%3 × %4)."),
                {std::to_string(image.Width()), std::to_string(image.Height()),
                 std::to_string(s.width), std::to_string(s.height)})));
    }
    if (FileResult done = s.compressor->Compress(image.bits.get(), s.sink); !done.ok())
        return s.Abandon(done);
    return {};
}

FileResult ContainerVideoWriter::Finish() {
    State& s = *m_state;
    if (!s.failure.ok())
        return s.failure;
    if (!s.compressor)
        return FileResult::Failure(FileErrorKind::Write, Messages::tr("Fichier non ouvert."));
    // Frames the compressor still holds go through the sink now, as none can follow the trailer.
    if (FileResult flushed = s.compressor->Flush(s.sink); !flushed.ok())
        return s.Abandon(flushed);
    // Marks the video as finished: later calls find no compressor and are refused.
    s.compressor.reset();
    if (int r = av_write_trailer(s.context); r < 0)
        return s.Fail(Messages::tr("index"), r);
    // The last bytes may still sit in the 64 KiB buffer. avio_flush returns nothing, so a failed
    // write shows up in io.failure, which has to be checked before the commit.
    avio_flush(s.context->pb);
    if (!s.io.failure.ok())
        return s.Abandon(s.io.failure);
    if (FileResult committed = s.io.file.Commit(); !committed.ok())
        return s.Abandon(committed);
    return {};
}
