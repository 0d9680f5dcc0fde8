/*
 * Writes small AVI files through AviWriter and checks them from outside: chunk by chunk with
 * RiffWalker, with ffprobe, and by what stays in the scratch folder after a failure. The frames
 * are filler bytes, so their sizes, order and flags can be checked without a codec. WriteAll makes
 * the calls in the order the writer needs, Open with the frame count, WriteFrame per frame, then
 * Finish; the failure tests refuse, limit or abandon that sequence part way. Output first goes to
 * a temporary in the target's folder, so a run that does not finish must leave an older file
 * untouched.
 */
#include "avi_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "bitmap_file.h"
#include "file_size_limit.h"
#include "riff_walker.h"
#include "scratch_dir.h"
#include "video_probe.h"

namespace fs = std::filesystem;

namespace {

// The stream format of uncompressed width x height frames: the image's own header.
AviVideoFormat UncompressedFormat(int32_t width, int32_t height, int32_t fps) {
    const BitmapInfoHeader header = BitmapInfoOf(width, height);
    AviVideoFormat format;
    // 40 bytes is the whole BitmapInfoHeader; the tests may append codec data after it or
    // overwrite fields in place.
    format.format.resize(40);
    std::memcpy(format.format.data(), &header, 40);
    format.framesPerSecond = fps;
    return format;
}

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// One frame to write; key must come back as the 0x10 flag of the frame's idx1 entry.
struct Frame {
    std::string bytes;
    bool key;
};

// The frame count goes to Open before any frame is written. After a failure the remaining frames
// are skipped and Finish is not called, so the caller gets the first error and not a later one
// caused by it.
FileResult WriteAll(AviWriter& w, const AviVideoFormat& format, const std::vector<Frame>& frames) {
    FileResult r = w.Open(format, int32_t(frames.size()));
    for (const Frame& f : frames) {
        if (r.ok())
            r = w.WriteFrame(f.bytes.data(), f.bytes.size(), f.key);
    }
    return r.ok() ? w.Finish() : r;
}

}  // namespace

// The headers give the stream as it was asked for, and idx1 finds every frame with its
// key-frame flag. A file of one RIFF is plain AVI: the OpenDML parts are JUNK.
TEST(AviWriter, HeadersAndIndexDescribeTheFrames) {
    ScratchDir scratch;
    const std::string path = scratch.Path("v.avi");
    AviVideoFormat format = UncompressedFormat(5, 3, 7);
    format.handler = FourCC("TEST");
    format.format.push_back(0xAB);  // extra data of odd size: strf is padded
    // 60 bytes is a full 5 x 3 picture at 4 bytes a pixel. The 33-byte frame is odd on purpose, so
    // that a padding byte must follow it, and shorter, so that the largest frame is not simply the
    // last size seen.
    const std::vector<Frame> frames = {
        {std::string(60, 'a'), true}, {std::string(33, 'b'), false}, {std::string(60, 'c'), true}};
    AviWriter w(path);
    ASSERT_TRUE(WriteAll(w, format, frames).ok());

    RiffWalker riff(path);
    const uint64_t fileSize = fs::file_size(path);
    std::vector<RiffChunk> top = riff.Chunks(0, fileSize);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].id, "RIFF");
    EXPECT_EQ(top[0].type, "AVI ");
    // The RIFF size must cover the file exactly: no byte is left outside the one top-level chunk.
    EXPECT_EQ(top[0].End(), fileSize);

    std::vector<RiffChunk> parts = riff.Children(top[0]);
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].type, "hdrl");
    EXPECT_EQ(parts[1].type, "movi");
    EXPECT_EQ(parts[2].id, "idx1");

    std::vector<RiffChunk> hdrl = riff.Children(parts[0]);
    ASSERT_EQ(hdrl.size(), 3u);
    ASSERT_EQ(hdrl[0].id, "avih");
    ASSERT_EQ(hdrl[1].type, "strl");
    EXPECT_EQ(hdrl[2].id, "JUNK");
    const uint64_t avih = hdrl[0].DataStart();
    // 1000000 / 7 is 142857.14, kept as a whole number. The exact rate is carried by dwRate /
    // dwScale in strh, 7 / 1.
    EXPECT_EQ(riff.U32(avih), 142857u);            // microseconds per frame
    EXPECT_EQ(riff.U32(avih + 12) & 0x10, 0x10u);  // AVIF_HASINDEX
    EXPECT_EQ(riff.U32(avih + 16), 3u);            // total frames
    EXPECT_EQ(riff.U32(avih + 24), 1u);            // streams
    EXPECT_EQ(riff.U32(avih + 28), 60u);           // suggested buffer: the largest frame
    EXPECT_EQ(riff.U32(avih + 32), 5u);
    EXPECT_EQ(riff.U32(avih + 36), 3u);

    std::vector<RiffChunk> strl = riff.Children(hdrl[1]);
    ASSERT_EQ(strl.size(), 3u);
    ASSERT_EQ(strl[0].id, "strh");
    ASSERT_EQ(strl[1].id, "strf");
    EXPECT_EQ(strl[2].id, "JUNK");
    const uint64_t strh = strl[0].DataStart();
    EXPECT_EQ(riff.Read(strh, 4), "vids");
    EXPECT_EQ(riff.Read(strh + 4, 4), "TEST");
    EXPECT_EQ(riff.U32(strh + 20), 1u);   // dwScale
    EXPECT_EQ(riff.U32(strh + 24), 7u);   // dwRate
    EXPECT_EQ(riff.U32(strh + 28), 0u);   // dwStart
    EXPECT_EQ(riff.U32(strh + 32), 3u);   // dwLength
    EXPECT_EQ(riff.U32(strh + 36), 60u);  // dwSuggestedBufferSize
    EXPECT_EQ(riff.U32(strh + 48), 0u);   // rcFrame left, top
    // Right and bottom are 16-bit fields read here as one little-endian word: 5 in the low half, 3
    // in the high half. The shift binds tighter than the or.
    EXPECT_EQ(riff.U32(strh + 52), 5u | 3u << 16);
    // The chunk size counts the 40 header bytes and the one extra byte, but not the padding byte
    // after them.
    EXPECT_EQ(strl[1].size, 41u);
    EXPECT_EQ(riff.Read(strl[1].DataStart(), 41),
              std::string(format.format.begin(), format.format.end()));

    std::vector<RiffChunk> movi = riff.Children(parts[1]);
    ASSERT_EQ(movi.size(), 3u);
    // The size field follows the four-byte id: 3 entries of 16 bytes make 48.
    ASSERT_EQ(riff.U32(parts[2].offset + 4), 48u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(movi[i].id, "00dc");
        EXPECT_EQ(riff.Read(movi[i].DataStart(), movi[i].size), frames[i].bytes);
        // An entry is four 32-bit fields: chunk id, flags, offset and size, at 0, 4, 8 and 12.
        const uint64_t entry = parts[2].DataStart() + 16 * i;
        EXPECT_EQ(riff.Read(entry, 4), "00dc");
        EXPECT_EQ(riff.U32(entry + 4), frames[i].key ? 0x10u : 0u) << i;
        // Offsets count from the list type "movi".
        EXPECT_EQ(parts[1].DataStart() + riff.U32(entry + 8), movi[i].offset) << i;
        // The index gives the size without padding, so 33 for the second frame, although it takes
        // 34 bytes in the file.
        EXPECT_EQ(riff.U32(entry + 12), frames[i].bytes.size());
    }
    EXPECT_EQ(movi[2].offset, movi[1].offset + 8 + 34) << "odd chunk padded";
}

// ffprobe reads the frames with the flags the index gives them, at the rate asked. (A
// fourcc it does not know keeps it from taking every frame of an intra-only codec for a
// key frame.)
TEST(AviWriter, AnIndependentReaderFindsEveryFrameAndItsFlag) {
    REQUIRE_FFMPEG();
    ScratchDir scratch;
    const std::string path = scratch.Path("v.avi");
    AviVideoFormat format = UncompressedFormat(4, 2, 12);
    format.handler = FourCC("ZQZQ");
    // Byte 16 of the header is biCompression, after three 4-byte and two 2-byte fields. The fourcc
    // is put there as well as in the stream handler, so both places name the same codec.
    std::memcpy(format.format.data() + 16, &format.handler, 4);
    std::vector<Frame> frames;
    const bool keys[] = {true, false, false, true, false};
    // Each frame is one byte longer than the one before, 7 to 11 bytes, so the packet sizes read
    // back below also prove the order.
    for (bool key : keys)
        frames.push_back({std::string(7 + frames.size(), 'f'), key});
    AviWriter w(path);
    ASSERT_TRUE(WriteAll(w, format, frames).ok());
    CommandOutput probe = RunCommand(
        "ffprobe -v error -select_streams v:0 -show_entries stream=width,height,r_frame_rate,"
        "nb_frames -of csv=p=0 " +
        Quote(path));
    EXPECT_EQ(probe.out, "4,2,12/1,5\n");
    EXPECT_EQ(PacketKeyFlags(path), std::vector<bool>(std::begin(keys), std::end(keys)));
    CommandOutput sizes =
        RunCommand("ffprobe -v error -show_entries packet=size -of csv=p=0 " + Quote(path));
    EXPECT_EQ(sizes.out, "7\n8\n9\n10\n11\n");
}

TEST(AviWriter, UnwritableFolderIsAnOpenErrorAndCreatesNothing) {
    ScratchDir scratch;
    // A path that goes through a plain file cannot be opened by any user, so this case and the
    // missing folder also hold for root.
    std::ofstream(scratch.Path("plain-file")) << "x";
    std::vector<std::string> targets = {scratch.Path("no/such/folder/v.avi"),
                                        scratch.Path("plain-file/v.avi")};
    // A folder without write permission stops everyone but root.
    if (::geteuid() != 0) {
        fs::create_directory(scratch.Path("locked"));
        // Read and execute let the test look into the folder, while creating an entry in it needs
        // the write permission left out here.
        fs::permissions(scratch.Path("locked"), fs::perms::owner_read | fs::perms::owner_exec);
        targets.push_back(scratch.Path("locked/v.avi"));
    }
    for (const std::string& target : targets) {
        AviWriter w(target);
        FileResult r = w.Open(UncompressedFormat(2, 2, 1), 1);
        EXPECT_EQ(r.kind, FileErrorKind::Open) << target;
        EXPECT_NE(r.message.find(target), std::string::npos) << r.message;
        // After a failed Open the same writer must refuse the later calls too, instead of
        // reporting success for a file that does not exist.
        EXPECT_FALSE(w.WriteFrame("12345678", 8, true).ok());
        EXPECT_FALSE(w.Finish().ok());
    }
    if (::geteuid() != 0) {
        EXPECT_TRUE(fs::is_empty(scratch.Path("locked")));
        fs::permissions(scratch.Path("locked"), fs::perms::owner_all);
    }
    // One entry for plain-file, plus one for the locked folder when it was made; the bool adds 0
    // or 1.
    EXPECT_EQ(scratch.FileCount(), 1u + (::geteuid() != 0));
}

// A disc that fills up while the frames go out, or only when the index is written at the
// end: the old file stays as it was, and nothing else is left.
TEST(AviWriter, WriteFailureLeavesTheOldFileAndNoTemporary) {
    ScratchDir scratch;
    const std::string path = scratch.Path("v.avi");
    // 40 frames of 16384 bytes make 655360 bytes of pixels, so the 100000-byte limit below is hit
    // while frames are being written.
    std::vector<Frame> frames(40, Frame{std::string(64 * 64 * 4, 'p'), true});
    uint64_t completeSize;
    {
        // An unlimited run measures the full size first. Its file is removed again so that the
        // counts below see the target alone.
        AviWriter w(scratch.Path("complete.avi"));
        ASSERT_TRUE(WriteAll(w, UncompressedFormat(64, 64, 1), frames).ok());
        completeSize = fs::file_size(scratch.Path("complete.avi"));
        fs::remove(scratch.Path("complete.avi"));
    }
    // An 8-byte chunk header and 40 entries of 16 bytes: 648. As idx1 ends the file, the second
    // limit lets all the frames through and stops 5 bytes into the index.
    const uint64_t idx1Size = 8 + 16 * frames.size();
    for (uint64_t limit : {uint64_t(100000), completeSize - idx1Size + 5}) {
        std::ofstream(path) << "old";
        FileResult r;
        {
            // The limit is declared before the writer, so the writer is destroyed while it still
            // applies. Both are gone before the folder is examined.
            FileSizeLimit full(limit);
            AviWriter w(path);
            r = WriteAll(w, UncompressedFormat(64, 64, 1), frames);
        }
        EXPECT_EQ(r.kind, FileErrorKind::Write) << limit;
        EXPECT_NE(r.message.find("fichier trop grand"), std::string::npos) << r.message;
        EXPECT_NE(r.message.find(path), std::string::npos) << r.message;
        EXPECT_EQ(Slurp(path), "old");
        EXPECT_EQ(scratch.FileCount(), 1u);
    }
}

// A refused frame spoils the whole file: Finish fails afterwards, even when the frames accepted
// before it were complete. Nothing may remain in the folder once the writers are destroyed.
TEST(AviWriter, RefusedFramesEndTheFile) {
    ScratchDir scratch;
    const std::string path = scratch.Path("v.avi");
    const std::string pixels(16, 'x');
    {
        AviWriter w(path);
        ASSERT_TRUE(w.Open(UncompressedFormat(2, 2, 1), 1).ok());
        ASSERT_TRUE(w.WriteFrame(pixels.data(), pixels.size(), true).ok());
        FileResult r = w.WriteFrame(pixels.data(), pixels.size(), true);
        EXPECT_EQ(r.kind, FileErrorKind::Write);
        EXPECT_NE(r.message.find("plus d'images que les 1 prévues"), std::string::npos)
            << r.message;
        // The one announced frame was written, yet the extra one makes Finish fail.
        EXPECT_FALSE(w.Finish().ok());
    }
    {
        AviWriter w(path);
        ASSERT_TRUE(w.Open(UncompressedFormat(2, 2, 1), 1).ok());
        // Refused before a byte of it is read.
        FileResult r = w.WriteFrame(pixels.data(), kAviMaxFrameBytes + 1, true);
        EXPECT_NE(r.message.find("dépasse ce que permet le format AVI"), std::string::npos)
            << r.message;
        EXPECT_FALSE(w.Finish().ok());
    }
    {
        AviWriter w(path);
        // A rate of zero and a count of zero are each refused, the other argument being valid.
        EXPECT_FALSE(w.Open(UncompressedFormat(2, 2, 0), 1).ok());
        EXPECT_FALSE(w.Open(UncompressedFormat(2, 2, 1), 0).ok());
    }
    EXPECT_EQ(scratch.FileCount(), 0u);
}

TEST(AviWriter, AbandonedFileLeavesTheOldFileAndNoTemporary) {
    ScratchDir scratch;
    const std::string path = scratch.Path("v.avi");
    std::ofstream(path) << "old";
    {
        AviWriter w(path);
        // Three frames are announced and one is written. The block then ends without Finish, which
        // leaves the cleaning up to the destructor.
        ASSERT_TRUE(w.Open(UncompressedFormat(2, 2, 1), 3).ok());
        ASSERT_TRUE(w.WriteFrame(std::string(16, 'x').data(), 16, true).ok());
        EXPECT_EQ(scratch.FileCount(), 2u);  // the old file and the temporary
    }
    EXPECT_EQ(Slurp(path), "old");
    EXPECT_EQ(scratch.FileCount(), 1u);
}
