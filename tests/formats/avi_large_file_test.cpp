/*
 * Writes a 2.3 GB AVI through VideoFileWriter, then checks the file twice. RiffWalker first goes
 * through the chunk tree from the top-level RIFF parts down to the headers, and the frames counted
 * in each movi list become the figures that the headers and indexes are held against. Then
 * ProbeVideo and FrameMd5s read the same file as a player would, whole and from chosen times. The
 * writer must have finished before either reading starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "riff_walker.h"
#include "scratch_dir.h"
#include "video_file_writer.h"
#include "video_probe.h"

namespace fs = std::filesystem;

// 140 uncompressed frames of 16 MiB make 2.3 GB: three RIFF parts, each below 1 GiB. Every
// frame differs from the others (its first pixel is its number), so that a seek landing
// on the wrong frame shows in its checksum.
TEST(AviLargeFile, VideoPastOneGigabyteIsReadWholeAndSeekable) {
    REQUIRE_FFMPEG();
    ScratchDir scratch;
    constexpr int32_t kSide = 2048, kFrames = 140, kFps = 10;
    // The cast makes this and the products built on it 64 bits wide: 140 frames of 16,777,216
    // bytes come to 2,348,810,240, more than an int32_t holds.
    const uint64_t frameBytes = uint64_t(kSide) * kSide * 4;
    // Asks for twice the size of the frames, about 4.7 GB, and skips the test rather than failing
    // it for want of room.
    if (fs::space(scratch.dir()).available < 2 * kFrames * frameBytes)
        GTEST_SKIP() << "not enough room on the disc in " << scratch.dir();

    const std::string path = scratch.Path("large.avi");
    {
        DibImage image;
        ASSERT_TRUE(image.Create(kSide, kSide));
        VideoFileWriter writer(path);
        ASSERT_TRUE(writer.Open({}, kSide, kSide, kFps, kFrames).ok());
        for (int32_t i = 0; i < kFrames; ++i) {
            // The fill repeats after five frames, so frames 3 and 8 differ only in the pixel set
            // next; that pixel must be set after the fill, which would overwrite it.
            std::fill_n(image.bits.get(), image.PixelCount(), 0x00010203u * uint32_t(i % 5 * 40));
            image.bits[0] = uint32_t(i);
            ASSERT_TRUE(writer.WriteFrame(image).ok()) << i;
        }
        FileResult finished = writer.Finish();
        ASSERT_TRUE(finished.ok()) << finished.message;
    }
    const uint64_t fileSize = fs::file_size(path);
    // No part may exceed the limit, so a file of more than two limits needs at least three parts.
    // With 16 MiB frames at most 63 fit below 1 GiB beside the headers, and two such parts hold
    // only 126 of the 140.
    ASSERT_GT(fileSize, 2 * kAviRiffLimit);

    // RIFF AVI, then RIFF AVIX parts, none reaching 1 GiB.
    RiffWalker riff(path);
    std::vector<RiffChunk> parts = riff.Chunks(0, fileSize);
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].type, "AVI ");
    EXPECT_EQ(parts[1].type, "AVIX");
    EXPECT_EQ(parts[2].type, "AVIX");
    // The last part ends exactly at the end of the file, so its size field is right and no stray
    // bytes follow it.
    EXPECT_EQ(parts[2].End(), fileSize);
    for (const RiffChunk& part : parts)
        EXPECT_LE(part.End() - part.offset, kAviRiffLimit);

    std::vector<RiffChunk> first = riff.Children(parts[0]);
    const RiffChunk* hdrl = Find(first, "hdrl");
    const RiffChunk* idx1 = Find(first, "idx1");
    ASSERT_TRUE(hdrl && idx1);
    std::vector<RiffChunk> headers = riff.Children(*hdrl);
    const RiffChunk* avih = Find(headers, "avih");
    const RiffChunk* strl = Find(headers, "strl");
    const RiffChunk* odml = Find(headers, "odml");
    ASSERT_TRUE(avih && strl && odml);
    std::vector<RiffChunk> stream = riff.Children(*strl);
    const RiffChunk* strh = Find(stream, "strh");
    const RiffChunk* indx = Find(stream, "indx");
    std::vector<RiffChunk> extended = riff.Children(*odml);
    const RiffChunk* dmlh = Find(extended, "dmlh");
    ASSERT_TRUE(strh && indx && dmlh);

    // Frames per part, counted in each movi list; each movi ends with its ix00.
    std::vector<uint32_t> framesPerPart;
    std::vector<RiffChunk> standardIndexes;
    for (const RiffChunk& part : parts) {
        std::vector<RiffChunk> lists = riff.Children(part);
        const RiffChunk* movi = Find(lists, "movi");
        ASSERT_TRUE(movi);
        std::vector<RiffChunk> chunks = riff.Children(*movi);
        ASSERT_FALSE(chunks.empty());
        EXPECT_EQ(chunks.back().id, "ix00");
        // Stored as a copy, because chunks goes away at the end of each turn while the index
        // checks below still need the offset and size.
        standardIndexes.push_back(chunks.back());
        framesPerPart.push_back(uint32_t(
            std::count_if(chunks.begin(), chunks.end(), [](auto& c) { return c.id == "00dc"; })));
    }
    EXPECT_EQ(framesPerPart[0] + framesPerPart[1] + framesPerPart[2], uint32_t(kFrames));
    EXPECT_EQ(riff.U32(avih->DataStart() + 16), framesPerPart[0]);  // the first part only
    // The old index takes 16 bytes a frame and covers the first part alone; with 63 frames there
    // it would be 1008 bytes.
    EXPECT_EQ(idx1->size, 16 * framesPerPart[0]);
    EXPECT_EQ(riff.U32(strh->DataStart() + 32), uint32_t(kFrames));  // all of them
    EXPECT_EQ(riff.U32(dmlh->DataStart()), uint32_t(kFrames));

    // The super index leads to each part's ix00, and each ix00 to that part's frames.
    const uint64_t super = indx->DataStart();
    ASSERT_EQ(riff.U32(super + 4), 3u);
    for (size_t p = 0; p < 3; ++p) {
        // A super index has a 24-byte header, then 16-byte entries: a 64-bit file offset, a 32-bit
        // size and a 32-bit duration in frames. The entry of the second part thus starts at super
        // + 40.
        const uint64_t entry = super + 24 + 16 * p;
        EXPECT_EQ(riff.U64(entry), standardIndexes[p].offset) << p;
        // The entry's size counts the 8 bytes of id and length that RiffChunk's size leaves out.
        EXPECT_EQ(riff.U32(entry + 8), standardIndexes[p].size + 8) << p;
        EXPECT_EQ(riff.U32(entry + 12), framesPerPart[p]) << p;
        const uint64_t ix = standardIndexes[p].DataStart();
        ASSERT_EQ(riff.U32(ix + 4), framesPerPart[p]);
        const uint64_t base = riff.U64(ix + 12);
        for (uint32_t k : {0u, framesPerPart[p] - 1}) {
            // Entries of ix00 are 8 bytes, an offset from the 64-bit base and a size. The offset
            // points at the pixels, past the chunk header, hence the 8 bytes back to find the id.
            const uint64_t frame = base + riff.U32(ix + 24 + 8 * k);
            EXPECT_EQ(riff.Read(frame - 8, 4), "00dc") << p << " " << k;
            // The top bit of the size field marks a frame that is not a key frame, so equality
            // with the plain size also proves that the bit is clear.
            EXPECT_EQ(riff.U32(ix + 24 + 8 * k + 4), frameBytes) << "a key frame of 16 MiB";
        }
    }

    VideoProbe probe = ProbeVideo(path);
    EXPECT_EQ(probe.codec, "rawvideo");
    EXPECT_EQ(probe.width, kSide);
    EXPECT_EQ(probe.height, kSide);
    EXPECT_EQ(probe.rate, "10/1");
    EXPECT_EQ(probe.frames, kFrames);
    EXPECT_EQ(probe.readFrames, kFrames);

    std::vector<std::string> sums = FrameMd5s(path);
    ASSERT_EQ(sums.size(), size_t(kFrames));
    // The set drops duplicates, so 140 sums must remain. Without this the seek checks below could
    // pass on a wrong frame with the same content.
    EXPECT_EQ(std::set<std::string>(sums.begin(), sums.end()).size(), size_t(kFrames));
    // Seeking goes through the OpenDML indexes into the later parts.
    for (int32_t frame : {int32_t(framesPerPart[0]) + 3, kFrames - 2, 5}) {
        std::vector<std::string> seek = FrameMd5s(path, double(frame) / kFps);
        ASSERT_EQ(seek.size(), 1u) << frame;
        EXPECT_EQ(seek[0], sums[size_t(frame)]) << "seek to frame " << frame;
    }
}
