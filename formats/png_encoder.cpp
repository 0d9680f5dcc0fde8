#include <png.h>

#include <csetjmp>

#include "codec_error_text.h"
#include "image_description.h"
#include "image_encoders.h"
#include "language.h"
#include "message_format.h"

namespace {

// libpng reports errors by a long jump back to the setjmp of the call that failed; the
// frames between hold no C++ objects, and the reason is kept here for the caller.
class PngEncoder : public RgbEncoder {
  public:
    PngEncoder(RandomAccessSink& sink, int32_t width)
        : RgbEncoder(sink, width, Messages::tr("Erreur PNG.")) {}
    ~PngEncoder() override {
        if (m_png)
            png_destroy_write_struct(&m_png, &m_info);
    }

    FileResult Start(int32_t width, int32_t height, const std::string& description) override;
    FileResult WriteRow(const uint32_t* pixels) override;
    FileResult Finish() override;

  private:
    static void OnWrite(png_structp png, png_bytep data, size_t size);
    static void OnFlush(png_structp) {}
    static void OnError(png_structp png, png_const_charp message);
    static void OnWarning(png_structp, png_const_charp) {}

    uint64_t m_end = 0;
    png_structp m_png = nullptr;
    png_infop m_info = nullptr;
};

void PngEncoder::OnWrite(png_structp png, png_bytep data, size_t size) {
    auto* self = static_cast<PngEncoder*>(png_get_io_ptr(png));
    bool failed = false;
    {
        // Gone before the jump, which runs no destructor.
        FileResult written = self->m_sink.WriteAt(self->m_end, data, size);
        failed = !written.ok();
        if (failed)
            self->Report(std::move(written));
    }
    if (failed)
        png_error(png, "write");
    self->m_end += size;
}

void PngEncoder::OnError(png_structp png, png_const_charp message) {
    auto* self = static_cast<PngEncoder*>(png_get_error_ptr(png));
    self->Report(FileResult::Failure(
        FileErrorKind::Write,
        Messages::Format(
            Messages::tr("Impossible d'écrire l'image PNG : %1."),
            {CodecFailureReason(message, Messages::tr("la bibliothèque libpng a échoué"))})));
    png_longjmp(png, 1);
}

FileResult PngEncoder::Start(int32_t width, int32_t height, const std::string& description) {
    const std::string text = DescriptionText(description);
    m_png = png_create_write_struct(PNG_LIBPNG_VER_STRING, this, OnError, OnWarning);
    if (!m_png)
        return FileResult::Failure(FileErrorKind::Write, Messages::tr("Mémoire insuffisante."));
    m_info = png_create_info_struct(m_png);
    if (!m_info)
        return FileResult::Failure(FileErrorKind::Write, Messages::tr("Mémoire insuffisante."));
    png_text entry{};
    entry.compression = PNG_TEXT_COMPRESSION_NONE;
    entry.key = const_cast<char*>(kPngDescriptionKey);
    entry.text = const_cast<char*>(text.c_str());
    entry.text_length = text.size();
    if (setjmp(png_jmpbuf(m_png)))
        return Failure();
    png_set_write_fn(m_png, this, OnWrite, OnFlush);
    png_set_IHDR(m_png, m_info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Fractal images compress well even at a fast level and with two of the five row
    // filters to try, which halves the time of a poster for files of the same size.
    png_set_compression_level(m_png, 3);
    png_set_filter(m_png, 0, PNG_FILTER_SUB | PNG_FILTER_UP);
    png_set_text(m_png, m_info, &entry, 1);
    png_write_info(m_png, m_info);
    return {};
}

FileResult PngEncoder::WriteRow(const uint32_t* pixels) {
    const uint8_t* rgb = Rgb(pixels);
    if (setjmp(png_jmpbuf(m_png)))
        return Failure();
    png_write_row(m_png, rgb);
    return {};
}

FileResult PngEncoder::Finish() {
    if (setjmp(png_jmpbuf(m_png)))
        return Failure();
    // No info structure is passed, since the description has already been written; this ends the
    // compressed data and adds the closing chunk.
    png_write_end(m_png, nullptr);
    return {};
}

}  // namespace

std::unique_ptr<RgbEncoder> NewPngEncoder(RandomAccessSink& sink, int32_t width) {
    return std::make_unique<PngEncoder>(sink, width);
}
