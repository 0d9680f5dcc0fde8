/*
 * Lists the video compressors, checks the settings of an export and creates the compressor they
 * name. The uncompressed form is implemented here, and other names are passed on to the libav
 * functions. CreateVideoCompressor runs the checks that all compressors share before it looks at
 * the name, starting with VideoSizeProblem, which callers can also ask beforehand.
 */
#include "video_compressor.h"

#include <cstring>

#include "bitmap_file.h"
#include "language.h"
#include "libav_compressor.h"
#include "message_format.h"

namespace {

// The images as a bitmap file holds them, rows bottom-up: the stream format is their bitmap
// header and every frame is a key frame.
class UncompressedCompressor : public VideoCompressor {
  public:
    // Both sizes must be positive already, since their product sets the size of the frame buffer;
    // CreateVideoCompressor checks this first.
    UncompressedCompressor(int32_t width, int32_t height, int32_t framesPerSecond)
        : m_nWidth(width), m_nHeight(height), m_frame(size_t(width) * size_t(height)) {
        const BitmapInfoHeader header = BitmapInfoOf(width, height);
        // The stream format is the header's bytes as they lie in memory, with nothing after them.
        m_format.format.resize(sizeof header);
        std::memcpy(m_format.format.data(), &header, sizeof header);
        m_format.framesPerSecond = framesPerSecond;
    }

    const AviVideoFormat& Format() const override { return m_format; }
    FileResult Compress(const uint32_t* bits, const CompressedFrameSink& sink) override {
        // Counted in pixels, while memcpy and the sink count bytes, hence the factors of 4: a 640
        // × 480 image is copied in rows of 2560 bytes and handed over as 1228800.
        const size_t rowPixels = size_t(m_nWidth);
        for (int32_t y = 0; y < m_nHeight; ++y)
            std::memcpy(m_frame.data() + BitmapRowStart(m_nWidth, m_nHeight, y),
                        bits + size_t(y) * rowPixels, rowPixels * 4);
        // The sink gets a pointer into m_frame, which the next call overwrites, so it must be done
        // with the data when it returns.
        return sink(m_frame.data(), m_frame.size() * 4, true);
    }
    // Nothing is held back: Compress hands over each frame before it returns.
    FileResult Flush(const CompressedFrameSink&) override { return {}; }

  private:
    const int32_t m_nWidth;
    const int32_t m_nHeight;
    std::vector<uint32_t> m_frame;  // the image turned bottom-up
    AviVideoFormat m_format;
};

}  // namespace

std::vector<VideoCompressorInfo> AvailableVideoCompressors() {
    // The three flags say that the raw form is lossless and uses neither the quality nor the key
    // frame interval.
    std::vector<VideoCompressorInfo> list = {
        {kUncompressedName, Messages::tr("Non compressé"), true, false, false}};
    for (VideoCompressorInfo& info : LibavCompressors())
        list.push_back(std::move(info));
    return list;
}

std::string VideoSizeProblem(const std::string& name, int32_t width, int32_t height) {
    // A frame's byte count must fit in 32 bits. The product is taken in 64 bits so that it cannot
    // wrap: 32768 × 32768 × 4 is 4294967296, one more than the limit, and is refused. Negative
    // sizes are caught before the conversion to unsigned.
    if (width < 1 || height < 1 || uint64_t(width) * uint64_t(height) * 4 > 0xFFFFFFFF) {
        return Messages::Format(Messages::tr("Taille d'image invalide pour une vidéo : %1 × %2."),
                                {std::to_string(width), std::to_string(height)});
    }
    return LibavSizeProblem(name, width, height);
}

FileResult CreateVideoCompressor(const VideoCompressorSettings& settings, int32_t width,
                                 int32_t height, int32_t framesPerSecond,
                                 std::unique_ptr<VideoCompressor>& out) {
    // Cleared first, so that a refusal by the checks below does not leave the caller with an
    // earlier compressor.
    out.reset();
    if (std::string problem = VideoSizeProblem(settings.name, width, height); !problem.empty())
        return FileResult::Failure(FileErrorKind::Open, problem);
    if (framesPerSecond < 1) {
        return FileResult::Failure(FileErrorKind::Open,
                                   Messages::Format(Messages::tr("Cadence invalide : %1."),
                                                    {std::to_string(framesPerSecond)}));
    }
    // Checked for the raw form too, although it ignores the value: a quality of 0 is refused
    // whatever the name.
    if (settings.quality < kMinVideoQuality || settings.quality > kMaxVideoQuality) {
        return FileResult::Failure(
            FileErrorKind::Open,
            Messages::Format(
                Messages::tr("Qualité de compression invalide : %1 (%2 à %3 attendu)."),
                {std::to_string(settings.quality), std::to_string(kMinVideoQuality),
                 std::to_string(kMaxVideoQuality)}));
    }
    if (settings.keyFrameInterval < 1) {
        return FileResult::Failure(
            FileErrorKind::Open,
            Messages::Format(Messages::tr("Intervalle des images clés invalide : %1 (au moins 1)."),
                             {std::to_string(settings.keyFrameInterval)}));
    }
    if (settings.name == kUncompressedName) {
        out = std::make_unique<UncompressedCompressor>(width, height, framesPerSecond);
        return {};
    }
    return CreateLibavCompressor(settings, width, height, framesPerSecond, out);
}
