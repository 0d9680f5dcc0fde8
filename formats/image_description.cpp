/*
 * Turns the bytes of a .fra file into hexadecimal text and back, and finds that text in a PNG.
 * ReadDescribedView reads a first block of the file and chooses by signature: a PNG goes through
 * ReadPngDescription, which lets libpng parse the chunks ahead of the image data and hands the
 * text found to DecodeDescriptionText; other content goes straight to DecodeAnyFractalFile. A
 * source that returns 0 has ended, so loops repeat short reads until then. Views are decoded into
 * locals and reach the caller's objects only after success.
 */
#include "image_description.h"

#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstring>

#include "codec_error_text.h"
#include "file_reading.h"
#include "fra_file.h"
#include "kernels.h"
#include "language.h"
#include "message_format.h"

namespace {

constexpr char kDigits[] = "0123456789abcdef";

// Takes both cases, although DescriptionText writes lowercase only. -1 marks any other character
// and must be tested before two digits are combined.
int DigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// What the long jump of a libpng error leaves: the reason, or the description's text.
struct PngReading {
    // Borrowed: the source must outlive the reading.
    const ByteSource* source = nullptr;
    // Set by OnRead when the source ends early, so that a truncated file is reported apart from a
    // damaged one.
    bool readFailed = false;
    std::string error;  // libpng's reason, in English
    std::string text;   // our chunk's text
    // Tells an empty description, which is refused as unreadable, from an absent one.
    bool found = false;
};

// libpng's read callback has no count to return: it either delivers all the bytes asked for or
// raises an error.
void OnRead(png_structp png, png_bytep data, size_t size) {
    auto* reading = static_cast<PngReading*>(png_get_io_ptr(png));
    size_t done = 0;
    while (done < size) {
        const size_t n = (*reading->source)(data + done, size - done);
        if (n == 0)
            break;
        done += n;
    }
    if (done < size) {
        // Must come before png_error, which does not return: OnError jumps out of this frame.
        reading->readFailed = true;
        png_error(png, "end of file");
    }
}

// libpng requires that its error callback never return; the jump goes back to the setjmp of
// ReadChunksToImageData. The message is copied first, for use after the jump.
void OnError(png_structp png, png_const_charp message) {
    auto* reading = static_cast<PngReading*>(png_get_error_ptr(png));
    reading->error.assign(message);
    png_longjmp(png, 1);
}

// Warnings do not stop the reading. Without this callback libpng would print them to stderr.
void OnWarning(png_structp, png_const_charp) {}

// Returns false when libpng gave up; the reading says why. No C++ object lives in this
// frame, which the long jump leaves.
bool ReadChunksToImageData(png_structp png, png_infop info, PngReading& reading) {
    // Zero on the direct call, 1 when OnError jumps back here.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, &reading, OnRead);
    // Stops at the first IDAT chunk: no pixel is decoded, and a text chunk placed after the image
    // data is not found.
    png_read_info(png, info);
    png_textp texts = nullptr;
    int count = 0;
    png_get_text(png, info, &texts, &count);
    for (int i = 0; i < count; ++i) {
        // The first chunk with the keyword wins; later ones are ignored.
        if (std::strcmp(texts[i].key, kPngDescriptionKey) == 0) {
            // libpng gives an iTXt chunk's length apart from tEXt's and zTXt's.
            const bool international = texts[i].compression >= PNG_ITXT_COMPRESSION_NONE;
            const size_t length = international ? texts[i].itxt_length : texts[i].text_length;
            // One digit more than a description may have is enough to refuse it.
            reading.text.assign(texts[i].text, std::min(length, kMaxDescriptionDigits + 1));
            reading.found = true;
            break;
        }
    }
    return true;
}

}  // namespace

std::string DescriptionText(const std::string& fileBytes) {
    std::string text;
    text.reserve(fileBytes.size() * 2);
    for (const char c : fileBytes) {
        // Where char is signed, a byte such as 0xC5 would be negative and its shift would index
        // before kDigits. As unsigned it gives 12 and 5, the text "c5".
        const auto b = uint8_t(c);
        text.push_back(kDigits[b >> 4]);
        text.push_back(kDigits[b & 15]);
    }
    return text;
}

FileResult DecodeDescriptionText(const std::string& text, const std::string& name,
                                 FractalParams& params, std::optional<DeepView>& deep,
                                 Colouring& colouring) {
    const FileResult unreadable = FileResult::Failure(
        FileErrorKind::BadFormat,
        Messages::Format(Messages::tr("« %1 » : la description Zelvan de l'image est illisible."),
                         {name}));
    // An odd count would leave half a byte. The lower bound, a whole record, also guarantees that
    // the version field read further down exists.
    if (text.size() % 2 != 0 || text.size() < 2 * FRACTAL_FILE_SIZE ||
        text.size() > kMaxDescriptionDigits)
        return unreadable;
    std::string bytes(text.size() / 2, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) {
        const int high = DigitValue(text[2 * i]), low = DigitValue(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return unreadable;
        // For "3a", 3 * 16 + 10 = 58, the byte 0x3A.
        bytes[i] = char(high * 16 + low);
    }
    // Decoded into copies, since DecodeAnyFractalFile or the size check after it may still refuse
    // the file.
    FractalParams read = params;
    std::optional<DeepView> readDeep;
    Colouring readColouring;
    if (FileResult result =
            DecodeAnyFractalFile(bytes.data(), bytes.size(), name, read, readDeep, readColouring);
        !result.ok())
        return result;
    // The version is the four bytes at offset 4, taken in the machine's byte order; memcpy needs
    // no alignment of the buffer.
    uint32_t version = 0;
    std::memcpy(&version, bytes.data() + 4, sizeof version);
    if (version == FRACTAL_FILE_VERSION && bytes.size() != FRACTAL_FILE_SIZE)
        return unreadable;
    // Nothing can be refused from here on, so the three outputs change together.
    params = read;
    deep = std::move(readDeep);
    colouring = std::move(readColouring);
    return {};
}

bool HasPngSignature(const void* data, size_t size) {
    // The size is tested first, so that a shorter buffer is not read past its end.
    return size >= 8 && png_sig_cmp(static_cast<png_const_bytep>(data), 0, 8) == 0;
}

FileResult ReadPngDescription(const ByteSource& source, const std::string& name,
                              FractalParams& params, std::optional<DeepView>& deep,
                              Colouring& colouring) {
    const std::string quoted = Messages::Format(Messages::tr("« %1 »"), {name});
    uint8_t signature[8];
    size_t n = 0;
    // A source that ends early leaves n below 8, which HasPngSignature refuses.
    while (n < sizeof signature) {
        const size_t got = source(signature + n, sizeof signature - n);
        if (got == 0)
            break;
        n += got;
    }
    if (!HasPngSignature(signature, n)) {
        return FileResult::Failure(
            FileErrorKind::BadFormat,
            Messages::Format(Messages::tr("%1 n'est pas une image PNG."), {quoted}));
    }
    PngReading reading;
    reading.source = &source;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reading, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Also true when png itself is null, which png_destroy_read_struct accepts.
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return FileResult::Failure(FileErrorKind::Read, Messages::tr("Mémoire insuffisante."));
    }
    // The signature has already been taken from the source; libpng must go on with the first chunk
    // instead of expecting it again.
    png_set_sig_bytes(png, 8);
    const bool read = ReadChunksToImageData(png, info, reading);
    // Done on success and on failure alike. The text and the error are copies in reading, so they
    // outlive libpng's structures.
    png_destroy_read_struct(&png, &info, nullptr);
    // Tested before the general failure, because OnRead's png_error fills in reading.error as
    // well.
    if (!read && reading.readFailed) {
        return FileResult::Failure(
            FileErrorKind::Truncated,
            Messages::Format(Messages::tr("L'image PNG %1 est incomplète."), {quoted}));
    }
    if (!read) {
        return FileResult::Failure(
            FileErrorKind::BadFormat,
            Messages::Format(
                Messages::tr("L'image PNG %1 est illisible : %2."),
                {quoted, CodecFailureReason(reading.error.c_str(),
                                            Messages::tr("ses données sont endommagées"))}));
    }
    if (!reading.found) {
        // A sound image, of no use without a view: Invalid, so that its own message shows.
        return FileResult::Failure(
            FileErrorKind::Invalid,
            Messages::Format(Messages::tr("L'image PNG %1 ne contient pas de description Zelvan : "
                                          "seules les images exportées par Zelvan s'ouvrent."),
                             {quoted}));
    }
    return DecodeDescriptionText(reading.text, name, params, deep, colouring);
}

FileResult ReadDescribedView(const std::string& path, FractalView& view) {
    int fd = -1;
    if (FileResult opened = OpenFileForReading(path, fd); !opened.ok())
        return opened;
    // A ByteSource can only return a count, and 0 stands for both the end and a failure. The errno
    // kept here tells them apart once the reading is over.
    int error = 0;
    auto readSome = [&](void* data, size_t size) -> size_t {
        ssize_t n;
        do {
            // A signal may interrupt the read before any byte arrives; that is no failure, so it
            // is tried again.
            n = ::read(fd, data, size);
        } while (n < 0 && errno == EINTR);
        if (n < 0)
            error = errno;
        return n > 0 ? size_t(n) : 0;
    };
    // As much as the longest .fra file, which tells a PNG by its first bytes.
    std::string head(DEEP_FRACTAL_FILE_MAX_SIZE, '\0');
    size_t got = 0;
    while (got < head.size()) {
        const size_t n = readSome(head.data() + got, head.size() - got);
        if (n == 0)
            break;
        got += n;
    }
    head.resize(got);
    FractalParams params = DefaultParams();
    std::optional<DeepView> deep;
    Colouring colouring;
    FileResult result;
    if (HasPngSignature(head.data(), head.size())) {
        // The head has already left the descriptor, so it is served again from memory before the
        // reading goes on. The file is never rewound.
        size_t served = 0;
        const ByteSource source = [&](void* data, size_t size) {
            if (served == head.size())
                return readSome(data, size);
            // A request that crosses the end of the head gets a short count: with 3 bytes left and
            // 8 asked for, it gets 3, and the reader's loop asks again for the other 5.
            const size_t n = std::min(size, head.size() - served);
            std::memcpy(data, head.data() + served, n);
            served += n;
            return n;
        };
        result = ReadPngDescription(source, path, params, deep, colouring);
    } else if (error == 0) {
        result = DecodeAnyFractalFile(head.data(), head.size(), path, params, deep, colouring);
    }
    ::close(fd);
    // A read error outranks the decoder's result, since the decoder saw it only as an early end of
    // the file.
    if (error != 0) {
        return FileResult::Failure(FileErrorKind::Read,
                                   Messages::Format(Messages::tr("Impossible de lire « %1 » : %2."),
                                                    {path, SystemErrorText(error)}));
    }
    if (result.ok())
        view = ViewOfFile(params, deep, colouring);
    return result;
}
