/*
 * Compresses rows of 0x00RRGGBB pixels to JPEG with libjpeg and appends the output to a sink in
 * blocks. Start configures the compressor, WriteRow hands over one converted row and Finish ends
 * the stream; meanwhile libjpeg calls back to empty the shared buffer through Flush. Errors leave
 * the library by a long jump, so each of the three methods sets its own jump point before the
 * library calls that can fail. The first failure reported is the one returned.
 */
#include <cstdio>  // jpeglib.h needs FILE and size_t first

#include <jerror.h>
#include <jpeglib.h>

#include <cerrno>
#include <csetjmp>
#include <vector>

#include "image_encoders.h"
#include "language.h"
#include "message_format.h"

namespace {

// Quality 92 with the colours at full resolution (4:4:4): a fractal's colour bands have
// sharp edges that halved chroma would blur.
constexpr int kJpegQuality = 92;
constexpr size_t kBufferSize = 1 << 16;

// libjpeg reports errors by calling error_exit, which must not return: it jumps back to the
// setjmp of the call that failed; the frames between hold no C++ objects.
class JpegEncoder : public RgbEncoder {
  public:
    JpegEncoder(RandomAccessSink& sink, int32_t width)
        : RgbEncoder(sink, width, Messages::tr("Erreur JPEG.")), m_buffer(kBufferSize) {}
    ~JpegEncoder() override {
        // Start may have refused the size before the compressor existed, and then there is nothing
        // to destroy.
        if (m_bCreated)
            jpeg_destroy_compress(&m_jpeg);
    }

    // JPEG files carry no description.
    FileResult Start(int32_t width, int32_t height, const std::string&) override;
    FileResult WriteRow(const uint32_t* pixels) override;
    FileResult Finish() override;

  private:
    struct ErrorManager {
        // Must stay the first member: OnError casts libjpeg's pointer to it back to the whole
        // ErrorManager.
        jpeg_error_mgr base;
        JpegEncoder* self;
        jmp_buf jump;
    };
    struct Destination {
        jpeg_destination_mgr base;
        JpegEncoder* self;
    };

    static void OnError(j_common_ptr jpeg);
    static void OnStart(j_compress_ptr jpeg);
    static boolean OnBufferFull(j_compress_ptr jpeg);
    static void OnEnd(j_compress_ptr jpeg);
    // Writes the first `size` bytes of the buffer; false when the sink failed.
    bool Flush(size_t size);

    std::vector<uint8_t> m_buffer;
    // Where the next block goes in the sink. Every write is an append, which a pipe takes too.
    uint64_t m_end = 0;
    jpeg_compress_struct m_jpeg{};
    ErrorManager m_errors{};
    Destination m_destination{};
    bool m_bCreated = false;
};

JpegEncoder* EncoderOf(j_compress_ptr jpeg) {
    return static_cast<JpegEncoder*>(jpeg->client_data);
}

// Finds the encoder through the error manager, not client_data, because an error may come from
// jpeg_create_compress, before Start sets client_data.
void JpegEncoder::OnError(j_common_ptr jpeg) {
    auto* errors = reinterpret_cast<ErrorManager*>(jpeg->err);
    JpegEncoder* self = errors->self;
    // A failure already reported came first and is kept.
    if (self->m_failure.ok()) {
        // Gone before the jump, which runs no destructor. libjpeg's texts are English; its
        // codes tell what it ran out of.
        const std::string reason = jpeg->err->msg_code == JERR_OUT_OF_MEMORY
                                       ? SystemErrorText(ENOMEM)
                                       : Messages::tr("la bibliothèque libjpeg a échoué");
        self->Report(FileResult::Failure(
            FileErrorKind::Write,
            Messages::Format(Messages::tr("Impossible d'écrire l'image JPEG : %1."), {reason})));
    }
    // Lands in the setjmp of whichever of Start, WriteRow or Finish is running.
    std::longjmp(errors->jump, 1);
}

// Gives libjpeg the whole buffer, at the start of the compression and again after each block
// written by OnBufferFull.
void JpegEncoder::OnStart(j_compress_ptr jpeg) {
    JpegEncoder* self = EncoderOf(jpeg);
    jpeg->dest->next_output_byte = self->m_buffer.data();
    jpeg->dest->free_in_buffer = self->m_buffer.size();
}

bool JpegEncoder::Flush(size_t size) {
    FileResult written = m_sink.WriteAt(m_end, m_buffer.data(), size);
    m_end += size;
    if (!written.ok())
        Report(std::move(written));
    // Also false when an earlier failure is on record, even if this write succeeded.
    return m_failure.ok();
}

boolean JpegEncoder::OnBufferFull(j_compress_ptr jpeg) {
    JpegEncoder* self = EncoderOf(jpeg);
    // The whole buffer is written without looking at free_in_buffer, which libjpeg does not keep
    // up to date when it makes this call.
    if (!self->Flush(self->m_buffer.size()))
        std::longjmp(self->m_errors.jump, 1);
    OnStart(jpeg);
    // TRUE says the buffer is empty again; FALSE would suspend the compression.
    return TRUE;
}

void JpegEncoder::OnEnd(j_compress_ptr jpeg) {
    JpegEncoder* self = EncoderOf(jpeg);
    // Only the filled part is written: with 65000 of the 65536 bytes still free, 536 go out.
    if (!self->Flush(self->m_buffer.size() - jpeg->dest->free_in_buffer))
        std::longjmp(self->m_errors.jump, 1);
}

FileResult JpegEncoder::Start(int32_t width, int32_t height, const std::string&) {
    // Checked before the library is touched, so the message can give the limit instead of a
    // general failure.
    if (width > JPEG_MAX_DIMENSION || height > JPEG_MAX_DIMENSION) {
        return FileResult::Failure(
            FileErrorKind::Invalid,
            Messages::Format(
                Messages::tr("Image trop grande pour le format JPEG (%1 pixels au plus par côté)."),
                {std::to_string(JPEG_MAX_DIMENSION)}));
    }
    m_jpeg.err = jpeg_std_error(&m_errors.base);
    // Set after jpeg_std_error, which fills in the default handlers; the default error_exit would
    // end the process.
    m_errors.base.error_exit = OnError;
    m_errors.self = this;
    // A jump point is valid only while the function that set it is running, so WriteRow and Finish
    // set it anew.
    if (setjmp(m_errors.jump))
        return Failure();
    jpeg_create_compress(&m_jpeg);
    m_bCreated = true;
    // jpeg_start_compress calls OnStart, which needs this pointer to find the encoder.
    m_jpeg.client_data = this;
    m_destination.base.init_destination = OnStart;
    m_destination.base.empty_output_buffer = OnBufferFull;
    m_destination.base.term_destination = OnEnd;
    m_destination.self = this;
    // Set after jpeg_create_compress, which clears this field.
    m_jpeg.dest = &m_destination.base;
    m_jpeg.image_width = JDIMENSION(width);
    m_jpeg.image_height = JDIMENSION(height);
    m_jpeg.input_components = 3;
    m_jpeg.in_color_space = JCS_RGB;
    // Needs in_color_space, and sets the quality and sampling factors itself, so both are changed
    // only afterwards.
    jpeg_set_defaults(&m_jpeg);
    jpeg_set_quality(&m_jpeg, kJpegQuality, TRUE);
    // Equal factors for all components keep the chroma at full resolution; the default would halve
    // it both ways.
    for (int c = 0; c < m_jpeg.num_components; ++c)
        m_jpeg.comp_info[c].h_samp_factor = m_jpeg.comp_info[c].v_samp_factor = 1;
    jpeg_start_compress(&m_jpeg, TRUE);
    return {};
}

FileResult JpegEncoder::WriteRow(const uint32_t* pixels) {
    // Converted before the setjmp, so row does not change between it and a jump and keeps its
    // value.
    JSAMPROW row = Rgb(pixels);
    if (setjmp(m_errors.jump))
        return Failure();
    jpeg_write_scanlines(&m_jpeg, &row, 1);
    return {};
}

FileResult JpegEncoder::Finish() {
    if (setjmp(m_errors.jump))
        return Failure();
    // Writes out what is still buffered and calls OnEnd. libjpeg raises an error here if fewer
    // rows were written than image_height.
    jpeg_finish_compress(&m_jpeg);
    return {};
}

}  // namespace

std::unique_ptr<RgbEncoder> NewJpegEncoder(RandomAccessSink& sink, int32_t width) {
    return std::make_unique<JpegEncoder>(sink, width);
}
