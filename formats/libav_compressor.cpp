/*
 * Turns 32-bit images into compressed frames with libavcodec and hands each packet to a sink the
 * caller supplies. A row of kEncoders fixes the codec, pixel form and quality scale;
 * CreateCompressor finds the row, and Open sets up the context, one reusable frame, one reusable
 * packet and, for forms other than BGR0, a scaler. Open also builds the bitmap header that
 * describes the stream in an AVI file. Then each image goes through Compress, and Flush follows
 * once after the last; both end in Drain, which empties the encoder.
 */
#include "libav_compressor.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "bitmap_file.h"
#include "language.h"
#include "message_format.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace {

enum class QualityControl {
    None,
    QuantizerScale,  // fixed quantiser 31 (lowest quality) .. 2
    ConstantRate,    // x264's constant rate factor 51 .. 0
};

// The encoders offered, with the form each takes its images in. Lossless ones take RGB so
// that no colour conversion rounds the pixels.
struct Encoder {
    // Both the key that settings carry and the name given to avcodec_find_encoder_by_name, so it
    // must keep libavcodec's spelling.
    const char* name;
    const char* label;  // French, translated where it is shown
    uint32_t fourcc;
    // BGR0 is how 0x00RRGGBB pixels lie in memory on a little-endian machine, so an encoder taking
    // it needs no scaler.
    AVPixelFormat pixelFormat;
    // For a side of odd length, where the usual form halves the colour resolution in a way
    // that needs even sides (x264 refuses odd ones, and its cropping works by pairs too);
    // AV_PIX_FMT_NONE when the usual form takes any size.
    AVPixelFormat oddSizePixelFormat;
    bool lossless;
    QualityControl quality;
    bool keyFrameInterval;  // false: every frame is a key frame
    // FFmpeg's Ut Video decoder refuses the frames of a two- or three-pixel image ("not
    // enough data"), although the encoder writes them without complaint.
    bool refusesTwoOrThreePixels;
};

// Compressors keep a reference to their row instead of a copy, so the rows must outlive them.
// LibavCompressors lists them in this order.
const Encoder kEncoders[] = {
    {"ffv1", Messages::Mark("FFV1 (sans perte)"), FourCC("FFV1"), AV_PIX_FMT_BGR0, AV_PIX_FMT_NONE,
     true, QualityControl::None, false, false},
    {"utvideo", Messages::Mark("Ut Video (sans perte)"), FourCC("ULRG"), AV_PIX_FMT_GBRP,
     AV_PIX_FMT_NONE, true, QualityControl::None, false, true},
    {"mjpeg", "Motion JPEG", FourCC("MJPG"), AV_PIX_FMT_YUVJ420P, AV_PIX_FMT_NONE, false,
     QualityControl::QuantizerScale, false, false},
    {"mpeg4", Messages::Mark("MPEG-4 partie 2"), FourCC("FMP4"), AV_PIX_FMT_YUV420P,
     AV_PIX_FMT_NONE, false, QualityControl::QuantizerScale, true, false},
    // Odd sizes in full colour resolution (the High 4:4:4 profile), which FFmpeg and the
    // players built on it decode.
    {"libx264", "H.264 (x264)", FourCC("H264"), AV_PIX_FMT_YUV420P, AV_PIX_FMT_YUV444P, false,
     QualityControl::ConstantRate, true, false},
};

const Encoder* FindEncoder(const std::string& name) {
    for (const Encoder& e : kEncoders) {
        if (name == e.name)
            return &e;
    }
    return nullptr;
}

struct ContextDeleter {
    // The libav function wants the pointer's address so that it can null it; the by-value
    // parameter serves for that.
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameDeleter {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketDeleter {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct ScalerDeleter {
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};

// FFmpeg's own texts are English; its codes are mostly negated errno values.
std::string AvErrorText(int code) {
    // Negated errno values are small, while FFmpeg's own codes are packed from four characters and
    // lie far below -4096. On Linux AVERROR(ENOMEM) is -12, so SystemErrorText gets 12.
    if (code < 0 && code > -4096)
        return SystemErrorText(-code);
    if (code == AVERROR_EXTERNAL)
        return Messages::tr("erreur dans la bibliothèque du compresseur");
    if (code == AVERROR_INVALIDDATA)
        return Messages::tr("données invalides");
    return Messages::Format(Messages::tr("erreur %1 de FFmpeg"), {std::to_string(code)});
}

// Errors come back as results; libavcodec's own messages would only clutter the terminal.
void SilenceLibav() {
    // The log level belongs to the whole process, so one call is enough, even when several threads
    // create compressors at once.
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

class LibavCompressor : public VideoCompressor {
  public:
    explicit LibavCompressor(const Encoder& encoder) : m_encoder(encoder) {}

    // parameters, when given, asks for the headers apart and gets the stream's parameters.
    FileResult Open(const AVCodec* codec, const VideoCompressorSettings& settings, int32_t width,
                    int32_t height, int32_t framesPerSecond, AVCodecParameters* parameters);

    const AviVideoFormat& Format() const override { return m_format; }
    FileResult Compress(const uint32_t* bits, const CompressedFrameSink& sink) override;
    FileResult Flush(const CompressedFrameSink& sink) override;

  private:
    // For errors once the encoder is open; those during Open go through its refused lambda, which
    // has another error kind and adds the image size.
    FileResult Failure(int code) const {
        return FileResult::Failure(
            FileErrorKind::Write,
            Messages::Format(Messages::tr("Le compresseur « %1 » a échoué (%2)."),
                             {Messages::tr(m_encoder.label), AvErrorText(code)}));
    }
    // Hands every packet the encoder has ready to sink.
    FileResult Drain(const CompressedFrameSink& sink);

    const Encoder& m_encoder;
    AviVideoFormat m_format;
    std::unique_ptr<AVCodecContext, ContextDeleter> m_context;
    std::unique_ptr<AVFrame, FrameDeleter> m_frame;
    std::unique_ptr<AVPacket, PacketDeleter> m_packet;
    std::unique_ptr<SwsContext, ScalerDeleter> m_scaler;  // null when no conversion is needed
    // Counted in units of time_base: at 25 frames per second, a pts of 50 means 2 seconds.
    int64_t m_nNextPts = 0;
};

// The order matters: libavcodec reads the context's fields in avcodec_open2, and extradata, needed
// for the header at the end, is there only afterwards. A failure leaves the object half built, and
// CreateCompressor then discards it.
FileResult LibavCompressor::Open(const AVCodec* codec, const VideoCompressorSettings& settings,
                                 int32_t width, int32_t height, int32_t framesPerSecond,
                                 AVCodecParameters* parameters) {
    const std::string label = Messages::tr(m_encoder.label);
    const std::string size = std::to_string(width) + " × " + std::to_string(height);
    // With libx264, 641 × 480 selects YUV444P; mjpeg keeps YUVJ420P at that size because its row
    // names no other form.
    const bool oddSide = width % 2 != 0 || height % 2 != 0;
    const AVPixelFormat pixelFormat = oddSide && m_encoder.oddSizePixelFormat != AV_PIX_FMT_NONE
                                          ? m_encoder.oddSizePixelFormat
                                          : m_encoder.pixelFormat;
    auto refused = [&](int code) {
        return FileResult::Failure(
            FileErrorKind::Open,
            Messages::Format(
                Messages::tr("Le compresseur « %1 » refuse une image de %2 pixels (%3)."),
                {label, size, AvErrorText(code)}));
    };
    // Also refuses a zero side, and a negative one, which the cast turns into a huge value, before
    // anything is allocated.
    if (int r = av_image_check_size(unsigned(width), unsigned(height), 0, nullptr); r < 0)
        return refused(r);

    m_context.reset(avcodec_alloc_context3(codec));
    m_frame.reset(av_frame_alloc());
    m_packet.reset(av_packet_alloc());
    if (!m_context || !m_frame || !m_packet)
        return refused(AVERROR(ENOMEM));
    AVCodecContext* c = m_context.get();
    c->width = width;
    c->height = height;
    c->pix_fmt = pixelFormat;
    c->time_base = AVRational{1, framesPerSecond};
    c->framerate = AVRational{framesPerSecond, 1};
    c->sample_aspect_ratio = AVRational{1, 1};
    c->gop_size = m_encoder.keyFrameInterval ? settings.keyFrameInterval : 1;
    // Frames are stored in the order they are shown.
    c->max_b_frames = 0;
    // RGB forms have no YUV matrix to declare. The others are tagged with the BT.601 matrix,
    // swscale's default, so that a decoder undoes the same conversion; YUVJ420P uses the full 0 to
    // 255 range, the rest the limited one.
    if (pixelFormat != AV_PIX_FMT_BGR0 && pixelFormat != AV_PIX_FMT_GBRP) {
        c->colorspace = AVCOL_SPC_SMPTE170M;
        c->color_range = pixelFormat == AV_PIX_FMT_YUVJ420P ? AVCOL_RANGE_JPEG : AVCOL_RANGE_MPEG;
    }
    // The distance below the best quality: 0 at kMaxVideoQuality, range at kMinVideoQuality, since
    // both scales below grow as quality falls.
    const int32_t steps = kMaxVideoQuality - settings.quality;
    const int32_t range = kMaxVideoQuality - kMinVideoQuality;
    if (m_encoder.quality == QualityControl::QuantizerScale) {
        c->flags |= AV_CODEC_FLAG_QSCALE;
        // The integer division keeps the quantiser between 2 and 31. If range were 100, 50 steps
        // would give 2 + 14 = 16. FF_QP2LAMBDA converts it to the lambda units global_quality
        // uses.
        c->global_quality = FF_QP2LAMBDA * (2 + steps * 29 / range);
    } else if (m_encoder.quality == QualityControl::ConstantRate) {
        // crf is a private option of the x264 wrapper, hence priv_data rather than a context
        // field. It may be fractional: 50 steps out of 100 would give 25.5.
        av_opt_set_double(c->priv_data, "crf", steps * 51.0 / range, 0);
    }
    // Makes the encoder put its headers in extradata instead of repeating them in the stream; it
    // has no effect once the codec is open.
    if (parameters)
        c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (int r = avcodec_open2(c, codec, nullptr); r < 0)
        return refused(r);
    if (parameters) {
        if (int r = avcodec_parameters_from_context(parameters, c); r < 0)
            return refused(r);
        // Zero leaves the muxer free to choose the tag its container uses for this codec.
        parameters->codec_tag = 0;
    }

    m_frame->format = c->pix_fmt;
    m_frame->width = width;
    m_frame->height = height;
    // Needs format, width and height set first. Alignment 0 lets libavutil choose, so a row may be
    // longer than its pixels.
    if (int r = av_frame_get_buffer(m_frame.get(), 0); r < 0)
        return refused(r);
    if (pixelFormat != AV_PIX_FMT_BGR0) {
        // Source and target have the same size, so only the pixel form changes; the bicubic filter
        // matters where colour resolution is halved.
        m_scaler.reset(sws_getContext(width, height, AV_PIX_FMT_BGR0, width, height, c->pix_fmt,
                                      SWS_BICUBIC | SWS_ACCURATE_RND | SWS_BITEXACT, nullptr,
                                      nullptr, nullptr));
        if (!m_scaler)
            return refused(AVERROR(EINVAL));
    }

    const int bitCount = c->bits_per_coded_sample > 0 ? c->bits_per_coded_sample : 24;
    BitmapInfoHeader header;
    // The codec's extradata directly follows the 40-byte header and counts in its size: 16 bytes
    // of extradata give 56.
    header.biSize = uint32_t(40 + c->extradata_size);
    header.biWidth = width;
    header.biHeight = height;
    header.biBitCount = uint16_t(bitCount);
    header.biCompression = m_encoder.fourcc;
    // Computed in 64 bits and capped, so that a huge image cannot wrap the 32-bit field. 640 × 480
    // at 24 bits gives 921600 bytes.
    header.biSizeImage = uint32_t(std::min<uint64_t>(
        (uint64_t(width) * uint64_t(height) * uint64_t(bitCount) + 7) / 8, 0xFFFFFFFF));
    m_format.handler = m_encoder.fourcc;
    m_format.framesPerSecond = framesPerSecond;
    m_format.format.resize(sizeof header + size_t(c->extradata_size));
    std::memcpy(m_format.format.data(), &header, sizeof header);
    if (c->extradata_size > 0)
        std::memcpy(m_format.format.data() + sizeof header, c->extradata, c->extradata_size);
    return {};
}

// One image in does not mean one packet out: an encoder may hold images back, so sink can be
// called with an earlier image's packet, or not at all. bits holds height rows of width pixels
// without padding.
FileResult LibavCompressor::Compress(const uint32_t* bits, const CompressedFrameSink& sink) {
    AVFrame* f = m_frame.get();
    // The encoder may still hold the previous image.
    if (int r = av_frame_make_writable(f); r < 0)
        return Failure(r);
    const int32_t width = m_context->width, height = m_context->height;
    if (m_scaler) {
        const uint8_t* source[1] = {reinterpret_cast<const uint8_t*>(bits)};
        const int sourceStride[1] = {4 * width};
        sws_scale(m_scaler.get(), source, sourceStride, 0, height, f->data, f->linesize);
    } else {
        // Copied row by row because linesize may include padding that bits does not have.
        for (int32_t y = 0; y < height; ++y)
            std::memcpy(f->data[0] + ptrdiff_t(y) * f->linesize[0], bits + ptrdiff_t(y) * width,
                        size_t(width) * 4);
    }
    f->pts = m_nNextPts++;
    // With AV_CODEC_FLAG_QSCALE the quantiser is read from the frame, so the context's value is
    // repeated on each one.
    f->quality = m_context->global_quality;
    // A Drain that succeeded left the encoder wanting input, so AVERROR(EAGAIN) is not expected
    // here and needs no retry.
    if (int r = avcodec_send_frame(m_context.get(), f); r < 0)
        return Failure(r);
    return Drain(sink);
}

// The null frame announces the end of the stream and releases the images held back. The encoder
// then takes no more frames, so a later Compress or second Flush fails.
FileResult LibavCompressor::Flush(const CompressedFrameSink& sink) {
    if (int r = avcodec_send_frame(m_context.get(), nullptr); r < 0)
        return Failure(r);
    return Drain(sink);
}

FileResult LibavCompressor::Drain(const CompressedFrameSink& sink) {
    for (;;) {
        int r = avcodec_receive_packet(m_context.get(), m_packet.get());
        // EAGAIN means the encoder wants another image, the normal end after Compress; EOF means
        // it is empty, the normal end after Flush.
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF)
            return {};
        if (r < 0)
            return Failure(r);
        FileResult written =
            sink(m_packet->data, size_t(m_packet->size), (m_packet->flags & AV_PKT_FLAG_KEY) != 0);
        // Released before the result is examined, so that a failing sink leaves no packet behind.
        // The data is valid only during the sink call; a sink that needs it longer must copy it.
        av_packet_unref(m_packet.get());
        if (!written.ok())
            return written;
    }
}

}  // namespace

// Depends on how libavcodec was built: x264, an external library, may be absent and is then not
// listed.
std::vector<VideoCompressorInfo> LibavCompressors() {
    std::vector<VideoCompressorInfo> list;
    for (const Encoder& e : kEncoders) {
        if (avcodec_find_encoder_by_name(e.name)) {
            list.push_back({e.name, Messages::tr(e.label), e.lossless,
                            e.quality != QualityControl::None, e.keyFrameInterval});
        }
    }
    return list;
}

std::string LibavSizeProblem(const std::string& name, int32_t width, int32_t height) {
    const Encoder* e = FindEncoder(name);
    const int64_t pixels = int64_t(width) * int64_t(height);
    // Concerns the pixel count, not the shape: 2 × 1 and 1 × 3 are refused, 1 × 1 and 2 × 2
    // accepted.
    if (e && e->refusesTwoOrThreePixels && (pixels == 2 || pixels == 3)) {
        return Messages::Format(
            Messages::tr("Le compresseur « %1 » ne sait pas écrire une image de %2 × %3 pixels : "
                         "il lui en faut un seul ou au moins quatre."),
            {Messages::tr(e->label), std::to_string(width), std::to_string(height)});
    }
    return "";
}

namespace {

FileResult CreateCompressor(const VideoCompressorSettings& settings, int32_t width, int32_t height,
                            int32_t framesPerSecond, AVCodecParameters* parameters,
                            std::unique_ptr<VideoCompressor>& out) {
    // Cleared first, so that out is null after any failure, even if it held a compressor before.
    out.reset();
    SilenceLibav();
    const Encoder* e = FindEncoder(settings.name);
    // A name outside the table and an encoder this libavcodec lacks both give null, and so the
    // same message.
    const AVCodec* codec = e ? avcodec_find_encoder_by_name(e->name) : nullptr;
    if (!codec) {
        return FileResult::Failure(
            FileErrorKind::Open,
            Messages::Format(Messages::tr("Compresseur inconnu : « %1 »."), {settings.name}));
    }
    auto compressor = std::make_unique<LibavCompressor>(*e);
    FileResult opened =
        compressor->Open(codec, settings, width, height, framesPerSecond, parameters);
    if (opened.ok())
        out = std::move(compressor);
    return opened;
}

}  // namespace

FileResult CreateLibavCompressor(const VideoCompressorSettings& settings, int32_t width,
                                 int32_t height, int32_t framesPerSecond,
                                 std::unique_ptr<VideoCompressor>& out) {
    return CreateCompressor(settings, width, height, framesPerSecond, nullptr, out);
}

// parameters may already be filled when a later step of Open fails, so they count only on success.
FileResult CreateLibavStreamCompressor(const VideoCompressorSettings& settings, int32_t width,
                                       int32_t height, int32_t framesPerSecond,
                                       AVCodecParameters& parameters,
                                       std::unique_ptr<VideoCompressor>& out) {
    return CreateCompressor(settings, width, height, framesPerSecond, &parameters, out);
}
