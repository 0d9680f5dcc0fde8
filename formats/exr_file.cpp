#include "exr_file.h"

#include <Iex.h>
#include <ImfChannelList.h>
#include <ImfFrameBuffer.h>
#include <ImfHeader.h>
#include <ImfIO.h>
#include <ImfOutputFile.h>
#include <half.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <exception>
#include <new>
#include <vector>

#include "codec_error_text.h"
#include "language.h"
#include "message_format.h"

namespace {

// The colours of an 8-bit sRGB image as the linear values an OpenEXR file holds, by the
// sRGB decoding: c = byte / 255, linear = c / 12.92 up to c = 0.04045, else
// ((c + 0.055) / 1.055)^2.4; 0 and 255 are exactly 0 and 1. The primaries are sRGB's, those
// an OpenEXR file without chromaticities has.
const std::array<half, 256>& LinearOfSrgb() {
    static const std::array<half, 256> table = [] {
        std::array<half, 256> linear;
        for (int i = 0; i < 256; ++i) {
            const double c = i / 255.0;
            linear[i] = half(float(c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4)));
        }
        return linear;
    }();
    return table;
}

FileResult NotOpen() {
    return FileResult::Failure(FileErrorKind::Write, Messages::tr("Fichier non ouvert."));
}

FileResult LibraryFailure(const std::string& reason) {
    return FileResult::Failure(
        FileErrorKind::Write,
        Messages::Format(Messages::tr("Impossible d'écrire l'image OpenEXR : %1."), {reason}));
}

// OpenEXR writes through this stream; it seeks back once, to fill in the table of the
// chunks' offsets at the end. The sink's failure is kept to be reported as it is.
class SinkStream : public Imf::OStream {
  public:
    explicit SinkStream(RandomAccessSink& sink) : Imf::OStream("image"), m_sink(sink) {}

    void write(const char data[], int size) override {
        if (m_bClosed || !m_error.ok())
            throw Iex::IoExc("stream closed");
        FileResult written = m_sink.WriteAt(m_position, data, size_t(size));
        if (!written.ok()) {
            m_error = std::move(written);
            throw Iex::IoExc("sink failed");
        }
        m_position += uint64_t(size);
    }
    uint64_t tellp() override { return m_position; }
    void seekp(uint64_t position) override { m_position = position; }

    // Refuses any further write: what the library would still write of an abandoned file.
    void Close() { m_bClosed = true; }
    const FileResult& error() const { return m_error; }

  private:
    RandomAccessSink& m_sink;
    uint64_t m_position = 0;
    bool m_bClosed = false;
    FileResult m_error;
};

}  // namespace

struct ExrEncoder::State {
    explicit State(RandomAccessSink& sink) : stream(sink) {}

    // Runs a call into the library; a failure abandons the file, and every later call
    // gives the same failure.
    template <typename Call>
    FileResult Guard(Call call);
    void Abandon() {
        stream.Close();
        file.reset();
    }

    SinkStream stream;
    std::unique_ptr<Imf::OutputFile> file;
    int32_t width = 0;
    int32_t height = 0;
    int32_t row = 0;  // the rows written
    FileResult failure;
};

template <typename Call>
FileResult ExrEncoder::State::Guard(Call call) {
    if (!failure.ok())
        return failure;
    try {
        call();
    } catch (const std::bad_alloc&) {
        failure = LibraryFailure(SystemErrorText(ENOMEM));
    } catch (const std::exception& e) {
        failure = LibraryFailure(
            CodecFailureReason(e.what(), Messages::tr("la bibliothèque OpenEXR a échoué")));
    }
    if (!stream.error().ok())
        failure = stream.error();
    if (!failure.ok())
        Abandon();
    return failure;
}

ExrEncoder::ExrEncoder(RandomAccessSink& sink) : m_state(std::make_unique<State>(sink)) {}

ExrEncoder::~ExrEncoder() {
    m_state->Abandon();
}

FileResult ExrEncoder::Start(int32_t width, int32_t height) {
    m_state->width = width;
    m_state->height = height;
    return m_state->Guard([&] {
        // ZIP: lossless, as the counts and the floats must stay, known to every reader, and
        // good at the smooth planes of a fractal's data; it packs 16 rows at a time.
        Imf::Header header(width, height, 1.0f, Imath::V2f(0, 0), 1.0f, Imf::INCREASING_Y,
                           Imf::ZIP_COMPRESSION);
        header.channels().insert("N", Imf::Channel(Imf::UINT));
        for (const char* name : {"NF", "T", "DEX", "DEY"})
            header.channels().insert(name, Imf::Channel(Imf::FLOAT));
        for (const char* name : {"R", "G", "B"})
            header.channels().insert(name, Imf::Channel(Imf::HALF));
        m_state->file = std::make_unique<Imf::OutputFile>(m_state->stream, header);
    });
}

FileResult ExrEncoder::WriteBand(const PixelData& data, const DibImage& image) {
    State& s = *m_state;
    const int32_t rows = image.Height();
    if (s.failure.ok() && !s.file)
        return NotOpen();
    if (s.failure.ok() && (!image.IsValid() || image.Width() != s.width || data.width != s.width ||
                           data.height != rows || rows > s.height - s.row))
        return LibraryFailure(Messages::tr("la bande ne correspond pas à l'image"));
    return s.Guard([&] {
        const std::array<half, 256>& linear = LinearOfSrgb();
        std::vector<half> rgb(image.PixelCount() * 3);
        for (size_t i = 0; i < image.PixelCount(); ++i) {
            const uint32_t p = image.bits[i];
            rgb[3 * i] = linear[(p >> 16) & 0xFF];
            rgb[3 * i + 1] = linear[(p >> 8) & 0xFF];
            rgb[3 * i + 2] = linear[p & 0xFF];
        }
        const Imath::Box2i band(Imath::V2i(0, s.row), Imath::V2i(s.width - 1, s.row + rows - 1));
        Imf::FrameBuffer frame;
        frame.insert("N", Imf::Slice::Make(Imf::UINT, data.count.data(), band));
        const std::pair<const char*, const std::vector<float>*> floats[] = {
            {"NF", &data.fraction}, {"T", &data.phase}, {"DEX", &data.deRe}, {"DEY", &data.deIm}};
        for (const auto& [name, plane] : floats)
            frame.insert(name, Imf::Slice::Make(Imf::FLOAT, plane->data(), band));
        const size_t xStride = 3 * sizeof(half);
        const size_t yStride = xStride * size_t(s.width);
        for (int c = 0; c < 3; ++c) {
            frame.insert(std::string(1, "RGB"[c]),
                         Imf::Slice::Make(Imf::HALF, &rgb[c], band, xStride, yStride));
        }
        s.file->setFrameBuffer(frame);
        s.file->writePixels(rows);
        s.row += rows;
    });
}

FileResult ExrEncoder::Finish() {
    State& s = *m_state;
    if (s.failure.ok() && !s.file)
        return NotOpen();
    if (s.failure.ok() && s.row != s.height)
        return LibraryFailure(Messages::tr("des lignes de l'image manquent"));
    // The table of offsets goes out as the library closes the file.
    return s.Guard([&] { s.file.reset(); });
}

ExrFileWriter::ExrFileWriter(std::string path) : m_file(std::move(path)) {}

FileResult ExrFileWriter::Open(int32_t width, int32_t height) {
    FileResult result = m_file.Open(AtomicFileWriter::Access::kSeeking);
    if (result.ok())
        result = m_encoder.Start(width, height);
    return result;
}

FileResult ExrFileWriter::WriteBand(const PixelData& data, const DibImage& image) {
    return m_encoder.WriteBand(data, image);
}

FileResult ExrFileWriter::Commit() {
    FileResult result = m_encoder.Finish();
    if (result.ok())
        result = m_file.Commit();
    return result;
}

void ExrFileWriter::Discard() {
    m_file.Discard();
}

FileResult WriteExrFile(const std::string& path, const PixelData& data, const DibImage& image) {
    ExrFileWriter writer(path);
    FileResult result = writer.Open(image.Width(), image.Height());
    if (result.ok())
        result = writer.WriteBand(data, image);
    if (result.ok())
        result = writer.Commit();
    return result;
}
