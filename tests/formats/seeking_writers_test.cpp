// The formats that go back over what they wrote (TIFF, AVI, OpenEXR, a poster's bitmap) are
// refused a pipe or a device before a byte is sent: a reader at the other end would get an
// incomplete file. Formats that only append still go to a pipe.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstring>
#include <functional>

#include "avi_writer.h"
#include "bitmap_file.h"
#include "exr_file.h"
#include "image_encoder.h"
#include "scratch_dir.h"

namespace {

std::string Refusal(const std::string& path) {
    return "Impossible d'écrire « " + path +
           " » : ce format revient en arrière dans le fichier, ce qu'un tube ou un "
           "périphérique ne permet pas.";
}

DibImage SmallImage() {
    DibImage image;
    image.Create(3, 2);
    for (int32_t y = 0; y < 2; ++y) {
        for (int32_t x = 0; x < 3; ++x)
            image.Row(y)[x] = uint32_t(0x102030 * (x + 3 * y + 1));
    }
    return image;
}

FileResult WriteAvi(const std::string& path) {
    const BitmapInfoHeader header = BitmapInfoOf(3, 2);
    AviVideoFormat format;
    format.format.resize(40);
    std::memcpy(format.format.data(), &header, 40);
    format.framesPerSecond = 1;
    AviWriter writer(path);
    FileResult result = writer.Open(format, 1);
    if (result.ok())
        result = writer.WriteFrame(std::string(24, 'x').data(), 24, true);
    return result.ok() ? writer.Finish() : result;
}

FileResult WriteExr(const std::string& path) {
    ExrFileWriter writer(path);
    return writer.Open(3, 2);
}

// The bitmap a poster streams: its rows bottom-up, each at its place.
FileResult WriteBitmapPoster(const std::string& path) {
    AtomicFileWriter writer(path);
    FileResult result = writer.Open(EncoderAccess(ImageFormat::kBitmap));
    if (!result.ok())
        return result;
    AtomicFileSink sink(writer);
    auto encoder = MakeImageEncoder(ImageFormat::kBitmap, sink, 3, 2, "", result);
    const DibImage image = SmallImage();
    for (int32_t y = 0; encoder && result.ok() && y < 2; ++y)
        result = encoder->WriteRow(image.Row(y));
    return result.ok() ? writer.Commit() : result;
}

struct Writer {
    const char* name;
    std::function<FileResult(const std::string&)> write;
};

const Writer kSeekingWriters[] = {
    {"TIFF",
     [](const std::string& path) {
         return WriteImageFile(path, ImageFormat::kTiff, SmallImage(), "");
     }},
    {"AVI", WriteAvi},
    {"OpenEXR", WriteExr},
    {"bitmap poster", WriteBitmapPoster},
};

}  // namespace

TEST(SeekingWriters, PipesAndDevicesAreRefusedBeforeAnythingIsSent) {
    ScratchDir scratch;
    const std::string fifo = scratch.Path("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A reader at the other end, so that only the format's need can refuse the pipe.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    std::string device = "/dev/null";
    if (::geteuid() == 0) {
        device = scratch.Path("null");
        ASSERT_EQ(::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    }
    for (const Writer& writer : kSeekingWriters) {
        for (const std::string& target : {fifo, device}) {
            const FileResult result = writer.write(target);
            EXPECT_EQ(result.kind, FileErrorKind::Open) << writer.name << " " << target;
            EXPECT_EQ(result.message, Refusal(target)) << writer.name;
        }
        char byte;
        EXPECT_LE(::read(reader, &byte, 1), 0) << writer.name << " sent bytes to the pipe";
    }
    ::close(reader);

    // A regular file, new or old, takes each of them.
    for (const Writer& writer : kSeekingWriters) {
        const std::string path = scratch.Path(std::string("out ") + writer.name);
        EXPECT_TRUE(writer.write(path).ok()) << writer.name;
        EXPECT_TRUE(writer.write(path).ok()) << writer.name;
    }
}

// A PNG and a JPEG, written front to back, still go to a pipe.
TEST(SeekingWriters, AppendingFormatsStillGoToAPipe) {
    ScratchDir scratch;
    const std::string fifo = scratch.Path("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    for (ImageFormat format : {ImageFormat::kPng, ImageFormat::kJpeg}) {
        EXPECT_EQ(EncoderAccess(format), AtomicFileWriter::Access::kSequential);
        const FileResult result = WriteImageFile(fifo, format, SmallImage(), std::string(88, '\0'));
        EXPECT_TRUE(result.ok()) << result.message;
        char bytes[4096];
        EXPECT_GT(::read(reader, bytes, sizeof bytes), 0);
        while (::read(reader, bytes, sizeof bytes) > 0) {
        }
    }
    ::close(reader);
}
