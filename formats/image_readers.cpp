/*
 * Reads image files back whole: the five data channels of an OpenEXR file into a PixelData, the
 * colours of a PNG into a DibImage. Each reader takes the size from the file's header, allocates,
 * decodes into a local object and moves it to the caller last, so a failure leaves the output as
 * it was. OpenEXR reports errors by exceptions and libpng's simplified API by return values; both
 * become a FileResult here.
 */
#include "image_readers.h"

#include <ImfChannelList.h>
#include <ImfFrameBuffer.h>
#include <ImfHeader.h>
#include <ImfInputFile.h>
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <new>

#include "codec_error_text.h"
#include "language.h"
#include "message_format.h"

namespace {

FileResult Unreadable(const std::string& path, const std::string& kind, const std::string& reason) {
    return FileResult::Failure(
        FileErrorKind::BadFormat,
        Messages::Format(Messages::tr("L'image %1 « %2 » est illisible : %3."),
                         {kind, path, reason}));
}

// Whether the file has every channel of ExrFileWriter's with its type.
bool HasDataChannels(const Imf::Header& header) {
    const Imf::ChannelList& channels = header.channels();
    // Channels beyond these five are accepted and not read, since the frame buffer names only
    // these.
    const std::pair<const char*, Imf::PixelType> wanted[] = {{"N", Imf::UINT},
                                                             {"NF", Imf::FLOAT},
                                                             {"T", Imf::FLOAT},
                                                             {"DEX", Imf::FLOAT},
                                                             {"DEY", Imf::FLOAT}};
    for (const auto& [name, type] : wanted) {
        const Imf::Channel* channel = channels.findChannel(name);
        // A sampling of 1 both ways means one value per pixel, which the planes filled by
        // ReadExrData rely on.
        if (!channel || channel->type != type || channel->xSampling != 1 || channel->ySampling != 1)
            return false;
    }
    return true;
}

}  // namespace

FileResult ReadExrData(const std::string& path, PixelData& data) {
    // Tested first, so that a missing or forbidden file is reported as such with the system's
    // reason, and not as a damaged image.
    if (::access(path.c_str(), R_OK) != 0) {
        return FileResult::Failure(
            FileErrorKind::Open, Messages::Format(Messages::tr("Impossible d'ouvrir « %1 » : %2."),
                                                  {path, SystemErrorText(errno)}));
    }
    try {
        Imf::InputFile file(path.c_str());
        const Imath::Box2i window = file.header().dataWindow();
        // The window's bounds are inclusive. With its origin at 0, 0 the size is max + 1: a max.x
        // of 1919 means 1920 columns.
        if (!HasDataChannels(file.header()) || window.min.x != 0 || window.min.y != 0)
            return Unreadable(path, "OpenEXR",
                              Messages::tr("ses canaux ne sont pas ceux de Zelvan"));
        // Missing rows are refused before any plane is allocated.
        if (!file.isComplete())
            return Unreadable(path, "OpenEXR", Messages::tr("elle est incomplète"));
        PixelData read;
        if (!read.Allocate(window.max.x + 1, window.max.y + 1))
            return Unreadable(path, "OpenEXR", SystemErrorText(ENOMEM));
        Imf::FrameBuffer frame;
        // The slices hold raw pointers into the planes of read, which must be neither resized nor
        // moved until readPixels is done. Make derives the strides from the window, for rows
        // packed without padding.
        frame.insert("N", Imf::Slice::Make(Imf::UINT, read.count.data(), window));
        const std::pair<const char*, std::vector<float>*> floats[] = {
            {"NF", &read.fraction}, {"T", &read.phase}, {"DEX", &read.deRe}, {"DEY", &read.deIm}};
        for (const auto& [name, plane] : floats)
            frame.insert(name, Imf::Slice::Make(Imf::FLOAT, plane->data(), window));
        file.setFrameBuffer(frame);
        // Both row numbers are inclusive.
        file.readPixels(window.min.y, window.max.y);
        data = std::move(read);
        return {};
    } catch (const std::bad_alloc&) {
        // Caught ahead of std::exception, its base class, which would otherwise take it and report
        // damaged data instead of a lack of memory.
        return Unreadable(path, "OpenEXR", SystemErrorText(ENOMEM));
    } catch (const std::exception& e) {
        return Unreadable(
            path, "OpenEXR",
            CodecFailureReason(e.what(), Messages::tr("ses données sont endommagées")));
    }
}

FileResult ReadPngImage(const std::string& path, DibImage& image) {
    png_image png;
    // The simplified API requires a zeroed structure with its version set before the first call.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        // Asked only after the failure, to tell a file that cannot be opened from one that is no
        // valid PNG.
        if (::access(path.c_str(), R_OK) != 0) {
            return FileResult::Failure(
                FileErrorKind::Open,
                Messages::Format(Messages::tr("Impossible d'ouvrir « %1 » : %2."),
                                 {path, SystemErrorText(errno)}));
        }
        return Unreadable(
            path, "PNG",
            CodecFailureReason(png.message, Messages::tr("ses données sont endommagées")));
    }
    // Bytes B, G, R, A: the pixels' 0x00RRGGBB once the alpha byte is cleared.
    png.format = PNG_FORMAT_BGRA;
    DibImage read;
    if (!read.Create(int32_t(png.width), int32_t(png.height))) {
        // The reading has begun but will not be finished, so libpng's state must be released here.
        png_image_free(&png);
        return Unreadable(path, "PNG", SystemErrorText(ENOMEM));
    }
    // A row stride of 0 means packed rows, top row first, four bytes per pixel. No background is
    // given, as the format keeps the alpha channel.
    if (!png_image_finish_read(&png, nullptr, read.bits.get(), 0, nullptr)) {
        const std::string reason =
            CodecFailureReason(png.message, Messages::tr("elle est incomplète"));
        png_image_free(&png);
        return Unreadable(path, "PNG", reason);
    }
    // 0xFF123456 becomes 0x00123456. A transparent pixel keeps its stored colour, blended with
    // nothing.
    for (size_t i = 0; i < read.PixelCount(); ++i)
        read.bits[i] &= 0x00FFFFFF;
    image = std::move(read);
    return {};
}
