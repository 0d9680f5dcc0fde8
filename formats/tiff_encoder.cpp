/*
 * Encodes rows of 32-bit pixels as a deflate-compressed RGB TIFF: libtiff does the format work and
 * a RandomAccessSink receives the bytes. Start opens the libtiff handle and sets the tags,
 * WriteRow then takes the rows one by one from the top, and Finish writes the directory. libtiff
 * reaches the sink through static procedures that get the encoder back as their handle and share
 * m_position and m_end.
 */
#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "codec_error_text.h"
#include "image_description.h"
#include "image_encoders.h"
#include "language.h"
#include "message_format.h"

namespace {

// libtiff writes through these procedures: at the offset it seeks to, which is the end
// except when it links the directory from the header at the end. It never reads back a
// file it creates.
class TiffEncoder : public RgbEncoder {
  public:
    TiffEncoder(RandomAccessSink& sink, int32_t width)
        : RgbEncoder(sink, width, Messages::tr("Erreur TIFF.")) {}
    ~TiffEncoder() override {
        if (m_tiff)
            TIFFCleanup(m_tiff);  // frees without writing anything more
    }

    FileResult Start(int32_t width, int32_t height, const std::string& description) override;
    FileResult WriteRow(const uint32_t* pixels) override;
    FileResult Finish() override;

  private:
    static tsize_t OnRead(thandle_t, tdata_t, tsize_t) { return -1; }
    static tsize_t OnWrite(thandle_t self, tdata_t data, tsize_t size);
    static toff_t OnSeek(thandle_t self, toff_t offset, int whence);
    static int OnClose(thandle_t) { return 0; }
    static toff_t OnSize(thandle_t self) { return static_cast<TiffEncoder*>(self)->m_end; }
    static int OnError(TIFF*, void* self, const char* module, const char* format, va_list args);
    // The nonzero return tells libtiff that the warning was handled, so it goes no further and
    // does not make the encoding fail.
    static int OnWarning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

    TIFF* m_tiff = nullptr;
    uint64_t m_position = 0;
    // The highest offset written so far, which is the file size told to libtiff and the base of
    // seeks from the end.
    uint64_t m_end = 0;
    uint32_t m_nRow = 0;
};

tsize_t TiffEncoder::OnWrite(thandle_t handle, tdata_t data, tsize_t size) {
    auto* self = static_cast<TiffEncoder*>(handle);
    FileResult written = self->m_sink.WriteAt(self->m_position, data, size_t(size));
    if (!written.ok()) {
        self->Report(std::move(written));
        return -1;
    }
    // Moves on only after the sink took the bytes. Rewriting 4 bytes at offset 4 of a 100-byte
    // file leaves m_position at 8 and m_end at 100, so a later seek to the end still finds 100.
    self->m_position += uint64_t(size);
    self->m_end = std::max(self->m_end, self->m_position);
    return size;
}

toff_t TiffEncoder::OnSeek(thandle_t handle, toff_t offset, int whence) {
    auto* self = static_cast<TiffEncoder*>(handle);
    if (whence == SEEK_SET)
        self->m_position = offset;
    else if (whence == SEEK_CUR)
        self->m_position += offset;
    else
        self->m_position = self->m_end + offset;
    return self->m_position;
}

// Keeps the first failure: when OnWrite has already reported why the sink refused the bytes,
// libtiff's more general message that follows is dropped. A message longer than 511 characters is
// cut.
int TiffEncoder::OnError(TIFF*, void* handle, const char*, const char* format, va_list args) {
    auto* self = static_cast<TiffEncoder*>(handle);
    if (self->m_failure.ok()) {
        char text[512];
        std::vsnprintf(text, sizeof text, format, args);
        self->Report(FileResult::Failure(
            FileErrorKind::Write,
            Messages::Format(
                Messages::tr("Impossible d'écrire l'image TIFF : %1."),
                {CodecFailureReason(text, Messages::tr("la bibliothèque libtiff a échoué"))})));
    }
    return 1;  // handled: nothing goes to the standard error
}

FileResult TiffEncoder::Start(int32_t width, int32_t height, const std::string& description) {
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    // The handlers go in through the options, before the handle exists, so that an error while
    // opening reaches OnError too.
    TIFFOpenOptionsSetErrorHandlerExtR(options, OnError, this);
    TIFFOpenOptionsSetWarningHandlerExtR(options, OnWarning, this);
    m_tiff = TIFFClientOpenExt("image", "w", this, OnRead, OnWrite, OnSeek, OnClose, OnSize,
                               nullptr, nullptr, options);
    // Freed before the test below, so that a failed opening does not leak the options.
    TIFFOpenOptionsFree(options);
    if (!m_tiff)
        return Failure();
    const std::string text = kTiffDescriptionPrefix + DescriptionText(description);
    // Strips of about 256 KiB: few enough for a poster's offset tables, small enough to
    // stream.
    const uint32_t rowsPerStrip = std::max<uint32_t>(1, (256u << 10) / (uint32_t(width) * 3));
    // The chain stops at the first tag refused. The compression must come before the predictor and
    // the deflate level, which libtiff knows only once that codec is chosen. A width of 1000 gives
    // 262144 / 3000 = 87 rows per strip, cut to 50 for an image 50 rows high.
    const bool set =
        TIFFSetField(m_tiff, TIFFTAG_IMAGEWIDTH, uint32_t(width)) &&
        TIFFSetField(m_tiff, TIFFTAG_IMAGELENGTH, uint32_t(height)) &&
        TIFFSetField(m_tiff, TIFFTAG_BITSPERSAMPLE, 8) &&
        TIFFSetField(m_tiff, TIFFTAG_SAMPLESPERPIXEL, 3) &&
        TIFFSetField(m_tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB) &&
        TIFFSetField(m_tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) &&
        TIFFSetField(m_tiff, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE) &&
        TIFFSetField(m_tiff, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL) &&
        TIFFSetField(m_tiff, TIFFTAG_ZIPQUALITY, 3) &&
        TIFFSetField(m_tiff, TIFFTAG_ROWSPERSTRIP, std::min(rowsPerStrip, uint32_t(height))) &&
        TIFFSetField(m_tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT) &&
        TIFFSetField(m_tiff, TIFFTAG_SOFTWARE, "Zelvan") &&
        TIFFSetField(m_tiff, TIFFTAG_IMAGEDESCRIPTION, text.c_str());
    return set ? FileResult{} : Failure();
}

FileResult TiffEncoder::WriteRow(const uint32_t* pixels) {
    // m_nRow counts the calls, so rows must come in order and without gaps.
    if (TIFFWriteScanline(m_tiff, Rgb(pixels), m_nRow++, 0) != 1)
        return Failure();
    return {};
}

FileResult TiffEncoder::Finish() {
    // Also writes out the last strip, which may still be partly filled in memory. The handle stays
    // open until the destructor frees it.
    if (!TIFFWriteDirectory(m_tiff))
        return Failure();
    // Still a failure if a procedure reported one that libtiff's return values did not show.
    return m_failure;
}

}  // namespace

std::unique_ptr<RgbEncoder> NewTiffEncoder(RandomAccessSink& sink, int32_t width) {
    return std::make_unique<TiffEncoder>(sink, width);
}
