#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "atomic_file.h"
#include "file_result.h"

// Four characters as a little-endian code, "vids" or "MJPG".
constexpr uint32_t FourCC(const char (&text)[5]) {
    return uint32_t(uint8_t(text[0])) | uint32_t(uint8_t(text[1])) << 8 |
           uint32_t(uint8_t(text[2])) << 16 | uint32_t(uint8_t(text[3])) << 24;
}

// What the stream header and the stream format of the one video stream hold.
struct AviVideoFormat {
    uint32_t handler = 0;  // fccHandler: the compressor's four characters, 0 for none
    // The stream format: a 40-byte bitmap information header (width, height and compression
    // are read from it), then the compressor's extra data.
    std::vector<uint8_t> format;
    int32_t framesPerSecond = 1;
};

// The size one RIFF part of the file keeps to; the file continues in further parts past it.
inline constexpr uint64_t kAviRiffLimit = uint64_t(1) << 30;
// The largest frame an AVI index can describe.
inline constexpr size_t kAviMaxFrameBytes = 0x7FFFFFFF;

// Writes an AVI file of one video stream, frame after frame, whole or not at all (through
// AtomicFileWriter). Frames are chunks 00dc at stream positions 0, 1, 2 ... indexed in idx1
// with their key-frame flags. A file that outgrows 1 GiB goes on in RIFF AVIX parts, each
// below 1 GiB, with the OpenDML indexes (a super index, ix00 per part, dmlh), so length is
// limited by the disc alone.
class AviWriter {
  public:
    explicit AviWriter(std::string path);

    // Creates the temporary file and writes the headers. maxFrames is the most frames that
    // will be written; the room for the OpenDML index is reserved for that many parts.
    FileResult Open(const AviVideoFormat& format, int32_t maxFrames);
    // Appends the frame at the next stream position.
    FileResult WriteFrame(const void* data, size_t size, bool keyFrame);
    // Writes the indexes and the final headers and puts the file in place.
    FileResult Finish();
    // Gives the file up: the temporary goes, the target stays as it was, later calls fail.
    void Abandon() {
        m_file.Discard();
        m_bOpen = false;
    }

  private:
    struct IndexEntry {
        uint64_t offset;  // of the chunk header in the file
        uint32_t size;
        bool keyFrame;
    };
    struct SuperIndexEntry {
        uint64_t offset;  // of the ix00 chunk
        uint32_t size;
        uint32_t frames;
    };

    std::vector<uint8_t> EncodeHeaders() const;
    // The size the current RIFF would reach with one more chunk and its index entries.
    uint64_t PartSizeWith(uint64_t chunkBytes) const;
    FileResult Append(const void* data, size_t size);
    FileResult ClosePart(bool standardIndex);
    FileResult StartExtensionPart();
    // Any failure abandons the file: the temporary goes and later calls fail.
    FileResult Fail(const std::string& reason);
    FileResult Check(FileResult result);

    std::string m_path;
    bool m_bOpen = false;
    AtomicFileWriter m_file;
    AviVideoFormat m_format;
    int32_t m_nMaxFrames = 0;

    uint64_t m_nEnd = 0;        // bytes written so far
    uint64_t m_nPartStart = 0;  // offset of the current RIFF header
    uint64_t m_nMoviStart = 0;  // offset of the current "movi" list type
    std::vector<IndexEntry> m_partIndex;
    std::vector<SuperIndexEntry> m_superIndex;

    int32_t m_nTotalFrames = 0;
    int32_t m_nFirstPartFrames = 0;
    uint32_t m_nFirstPartSize = 0;  // RIFF size field of the first part
    uint32_t m_nFirstMoviSize = 0;  // LIST size field of its movi
    uint32_t m_nLargestFrame = 0;
};
