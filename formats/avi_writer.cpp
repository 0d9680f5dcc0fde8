/*
 * Lays out an AVI file chunk by chunk. Open writes provisional headers, WriteFrame appends chunks
 * and remembers where they lie, and Finish adds the last index and then writes the headers again,
 * with true sizes and counts, over the first ones. As frames arrive, PartSizeWith tells when the
 * current RIFF is full; ClosePart then writes its index and StartExtensionPart begins the next.
 * Offsets are taken from m_nEnd, the append position, so they must be read before the Append that
 * moves it. A failed write abandons the file, after which calls are refused until Open starts
 * afresh.
 */
#include "avi_writer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include "language.h"
#include "message_format.h"

namespace {

// These sizes leave out the 8 bytes of tag and length in front of a chunk; the sums in
// EncodeHeaders add them as "8 +".
constexpr uint32_t kMainHeaderSize = 56;
constexpr uint32_t kStreamHeaderSize = 56;
constexpr uint32_t kOdmlListSize = 4 + 8 + 248;  // "odml" and the dmlh chunk
constexpr uint32_t kSuperIndexHeaderSize = 24;
constexpr uint32_t kStandardIndexHeaderSize = 24;
// Beyond this the reserved super index alone would make headers of tens of megabytes.
constexpr int32_t kMaxFrames = 1 << 20;

constexpr uint32_t AVIF_HASINDEX = 0x10;
constexpr uint32_t AVIF_ISINTERLEAVED = 0x100;
constexpr uint32_t AVIIF_KEYFRAME = 0x10;
constexpr uint8_t AVI_INDEX_OF_INDEXES = 0;
constexpr uint8_t AVI_INDEX_OF_CHUNKS = 1;
// Shares a 32-bit field with the frame's size in ix00. kAviMaxFrameBytes keeps sizes below this
// bit, so the two can't mix.
constexpr uint32_t kNotKeyFrameBit = 0x80000000;

// Little-endian fields appended one after the other.
class Bytes {
  public:
    void U8(uint8_t v) { m_data.push_back(v); }
    void U16(uint16_t v) { Raw(&v, 2); }
    void U32(uint32_t v) { Raw(&v, 4); }
    void U64(uint64_t v) { Raw(&v, 8); }
    void Tag(const char (&text)[5]) { U32(FourCC(text)); }
    void Zeros(size_t n) { m_data.insert(m_data.end(), n, 0); }
    // Copies the bytes as they lie in memory, so the integer fields come out little-endian on a
    // little-endian host.
    void Raw(const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        m_data.insert(m_data.end(), b, b + n);
    }
    const std::vector<uint8_t>& data() const { return m_data; }

  private:
    std::vector<uint8_t> m_data;
};

// The caller must know that offset + 4 lies within bytes. Open's minimum of 40 bytes covers the
// offsets 4 and 8 used here.
int32_t ReadInt32(const std::vector<uint8_t>& bytes, size_t offset) {
    int32_t v;
    std::memcpy(&v, bytes.data() + offset, 4);
    return v;
}

// rcFrame holds 16-bit coordinates.
uint16_t FrameEdge(int32_t v) {
    // A width of 40000 is stored as 32767; avih and strf still carry the full value.
    return uint16_t(std::min<int32_t>(v, std::numeric_limits<int16_t>::max()));
}

}  // namespace

// m_path is declared before m_file and so is initialised first: it copies path before the move
// empties it.
AviWriter::AviWriter(std::string path) : m_path(path), m_file(std::move(path)) {}

FileResult AviWriter::Fail(const std::string& reason) {
    Abandon();
    return FileResult::Failure(
        FileErrorKind::Write,
        Messages::Format(Messages::tr("Impossible d'écrire « %1 » : %2."), {m_path, reason}));
}

// Wraps the calls on m_file that can fail, so that a failure discards the temporary at once and
// the caller just returns the result.
FileResult AviWriter::Check(FileResult result) {
    if (!result.ok())
        Abandon();
    return result;
}

FileResult AviWriter::Open(const AviVideoFormat& format, int32_t maxFrames) {
    // A file still in progress is given up first, so one writer can be opened again.
    Abandon();
    if (format.format.size() < 40 || format.format.size() > 0xFFFF)
        return Fail(Messages::tr("format d'image invalide"));
    // EncodeHeaders divides by the frame rate, so zero must not get past here.
    if (format.framesPerSecond < 1)
        return Fail(Messages::Format(Messages::tr("cadence invalide (%1)"),
                                     {std::to_string(format.framesPerSecond)}));
    if (maxFrames < 1 || maxFrames > kMaxFrames)
        return Fail(Messages::Format(Messages::tr("nombre d'images invalide (%1)"),
                                     {std::to_string(maxFrames)}));
    m_format = format;
    m_nMaxFrames = maxFrames;
    // EncodeHeaders reads the counters, sizes and super index below, so they are reset before it
    // runs; leftovers of an earlier file would change its layout.
    m_nEnd = m_nPartStart = 0;
    m_partIndex.clear();
    m_superIndex.clear();
    m_nTotalFrames = m_nFirstPartFrames = 0;
    m_nFirstPartSize = m_nFirstMoviSize = m_nLargestFrame = 0;

    // Seeking access is needed because ClosePart and Finish go back with WriteAt to fill in sizes.
    if (FileResult opened = Check(m_file.Open(AtomicFileWriter::Access::kSeeking)); !opened.ok())
        return opened;
    m_bOpen = true;
    std::vector<uint8_t> headers = EncodeHeaders();
    // The headers end with the four characters "movi", and index offsets are counted from there.
    m_nMoviStart = headers.size() - 4;
    return Append(headers.data(), headers.size());
}

// Gives the same length for a given format and maxFrames whatever the counters hold. Finish relies
// on this: one byte more would overwrite the first frame, one less would shift every field after
// it.
std::vector<uint8_t> AviWriter::EncodeHeaders() const {
    const bool odml = !m_superIndex.empty();
    const int32_t width = ReadInt32(m_format.format, 4);
    const int32_t height = std::abs(ReadInt32(m_format.format, 8));
    const uint32_t fps = uint32_t(m_format.framesPerSecond);
    const uint32_t formatSize = uint32_t(m_format.format.size());
    // RIFF chunks start at even offsets: a format of 41 bytes takes 42, while its length field
    // still says 41.
    const uint32_t formatPadded = formatSize + (formatSize & 1);
    // Every part that enters the super index holds at least one frame, so maxFrames entries of 16
    // bytes are enough. For 1000 frames this reserves 24 + 16000 bytes.
    const uint32_t superIndexSize = kSuperIndexHeaderSize + 16 * uint32_t(m_nMaxFrames);
    const uint32_t strlSize =
        4 + (8 + kStreamHeaderSize) + (8 + formatPadded) + (8 + superIndexSize);
    const uint32_t hdrlSize = 4 + (8 + kMainHeaderSize) + (8 + strlSize) + (8 + kOdmlListSize);

    Bytes b;
    b.Tag("RIFF"), b.U32(m_nFirstPartSize), b.Tag("AVI ");
    b.Tag("LIST"), b.U32(hdrlSize), b.Tag("hdrl");

    b.Tag("avih"), b.U32(kMainHeaderSize);
    // Rounded to nearest: 24 frames a second give 1000012 / 24 = 41667.
    b.U32((1000000 + fps / 2) / fps);  // dwMicroSecPerFrame
    // An upper bound on bytes per second, as if all frames were as large as the largest. It is
    // computed in 64 bits and capped to fit the field.
    b.U32(uint32_t(std::min<uint64_t>(uint64_t(m_nLargestFrame) * fps, 0xFFFFFFFF)));
    b.U32(0);  // dwPaddingGranularity
    b.U32(AVIF_HASINDEX | AVIF_ISINTERLEAVED);
    b.U32(uint32_t(m_nFirstPartFrames));  // dwTotalFrames: those of the first RIFF
    b.U32(0);                             // dwInitialFrames
    b.U32(1);                             // dwStreams
    b.U32(m_nLargestFrame);               // dwSuggestedBufferSize
    b.U32(uint32_t(width)), b.U32(uint32_t(height));
    b.Zeros(16);

    b.Tag("LIST"), b.U32(strlSize), b.Tag("strl");
    b.Tag("strh"), b.U32(kStreamHeaderSize);
    b.Tag("vids"), b.U32(m_format.handler);
    b.U32(0);            // dwFlags
    b.U16(0), b.U16(0);  // wPriority, wLanguage
    b.U32(0);            // dwInitialFrames
    // Scale and rate: fps / 1 frames per second.
    b.U32(1), b.U32(fps);
    b.U32(0);  // dwStart
    // Counts the frames of all parts, unlike the total in avih.
    b.U32(uint32_t(m_nTotalFrames));
    b.U32(m_nLargestFrame);  // dwSuggestedBufferSize
    b.U32(0), b.U32(0);      // dwQuality, dwSampleSize
    b.U16(0), b.U16(0), b.U16(FrameEdge(width)), b.U16(FrameEdge(height));
    b.Tag("strf"), b.U32(formatSize);
    b.Raw(m_format.format.data(), formatSize);
    b.Zeros(formatPadded - formatSize);

    // The super index and the OpenDML header are reserved as JUNK in a file of one RIFF,
    // which stays a plain AVI file.
    if (odml) {
        b.Tag("indx"), b.U32(superIndexSize);
        // Four 32-bit words per entry: an offset of two, then size and frame count.
        b.U16(4), b.U8(0), b.U8(AVI_INDEX_OF_INDEXES);
        b.U32(uint32_t(m_superIndex.size()));
        b.Tag("00dc"), b.Zeros(12);
        for (const SuperIndexEntry& e : m_superIndex)
            b.U64(e.offset), b.U32(e.size), b.U32(e.frames);
        // Unused entries are zeroed up to the reserved size, so the chunk is as long as the JUNK
        // it replaces.
        b.Zeros(16 * (size_t(m_nMaxFrames) - m_superIndex.size()));
        b.Tag("LIST"), b.U32(kOdmlListSize), b.Tag("odml");
        b.Tag("dmlh"), b.U32(248), b.U32(uint32_t(m_nTotalFrames)), b.Zeros(244);
    } else {
        b.Tag("JUNK"), b.U32(superIndexSize), b.Zeros(superIndexSize);
        b.Tag("JUNK"), b.U32(kOdmlListSize), b.Zeros(kOdmlListSize);
    }

    b.Tag("LIST"), b.U32(m_nFirstMoviSize), b.Tag("movi");
    return b.data();
}

FileResult AviWriter::Append(const void* data, size_t size) {
    if (!m_bOpen)
        return FileResult::Failure(FileErrorKind::Write, Messages::tr("Fichier non ouvert."));
    FileResult result = Check(m_file.Write(data, size));
    // Moves on after a failed write too, but by then Check has closed the file, and Open resets
    // the offset.
    m_nEnd += size;
    return result;
}

uint64_t AviWriter::PartSizeWith(uint64_t chunkBytes) const {
    const uint64_t frames = m_partIndex.size() + 1;
    // Counts the ix00 chunk even in the first RIFF, where it is written only if a second part
    // follows, since that isn't known yet. With 100 frames it takes 8 + 24 + 800 = 832 bytes, and
    // idx1 another 8 + 1600.
    uint64_t end = m_nEnd + chunkBytes + 8 + kStandardIndexHeaderSize + 8 * frames;
    if (m_nPartStart == 0)
        end += 8 + 16 * frames;  // idx1
    return end - m_nPartStart;
}

FileResult AviWriter::WriteFrame(const void* data, size_t size, bool keyFrame) {
    if (!m_bOpen)
        return FileResult::Failure(FileErrorKind::Write, Messages::tr("Fichier non ouvert."));
    if (m_nTotalFrames >= m_nMaxFrames)
        return Fail(Messages::Format(Messages::tr("plus d'images que les %1 prévues"),
                                     {std::to_string(m_nMaxFrames)}));
    if (size > kAviMaxFrameBytes) {
        return Fail(Messages::Format(
            Messages::tr("une image de %1 octets dépasse ce que permet le format AVI"),
            {std::to_string(size)}));
    }
    // A frame of 5 bytes takes 8 + 5 + 1 = 14.
    const uint64_t chunkBytes = 8 + size + (size & 1);
    // A part takes its first frame whatever the size, so a frame above the limit gets a part to
    // itself instead of opening empty parts without end.
    if (!m_partIndex.empty() && PartSizeWith(chunkBytes) > kAviRiffLimit) {
        if (FileResult closed = ClosePart(true); !closed.ok())
            return closed;
        if (FileResult started = StartExtensionPart(); !started.ok())
            return started;
    }
    const uint64_t offset = m_nEnd;
    Bytes header;
    header.Tag("00dc"), header.U32(uint32_t(size));
    FileResult result = Append(header.data().data(), header.data().size());
    if (result.ok() && size > 0)
        result = Append(data, size);
    // The pad byte keeps the next chunk at an even offset and is not counted in the chunk's size.
    if (result.ok() && (size & 1)) {
        const uint8_t pad = 0;
        result = Append(&pad, 1);
    }
    if (!result.ok())
        return result;
    // Recorded once the whole chunk is written, so the indexes and counters describe complete
    // frames.
    m_partIndex.push_back({offset, uint32_t(size), keyFrame});
    ++m_nTotalFrames;
    if (m_nPartStart == 0)
        ++m_nFirstPartFrames;
    m_nLargestFrame = std::max(m_nLargestFrame, uint32_t(size));
    return {};
}

// Writes the current part's indexes and settles its sizes. The first part's sizes wait in members
// for Finish; those of a later part are patched in place.
FileResult AviWriter::ClosePart(bool standardIndex) {
    if (standardIndex) {
        const uint32_t size = kStandardIndexHeaderSize + 8 * uint32_t(m_partIndex.size());
        Bytes ix;
        ix.Tag("ix00"), ix.U32(size);
        ix.U16(2), ix.U8(0), ix.U8(AVI_INDEX_OF_CHUNKS);
        ix.U32(uint32_t(m_partIndex.size()));
        ix.Tag("00dc"), ix.U64(m_nMoviStart), ix.U32(0);
        for (const IndexEntry& e : m_partIndex) {
            // The first chunk of a part starts 4 bytes after m_nMoviStart, so its entry here is
            // 12, while idx1, which points at the chunk header, has 4.
            ix.U32(uint32_t(e.offset + 8 - m_nMoviStart));  // the frame's bytes
            ix.U32(e.size | (e.keyFrame ? 0 : kNotKeyFrameBit));
        }
        // Pushed before Append, while m_nEnd is still where ix00 will start. The size includes its
        // 8-byte chunk header.
        m_superIndex.push_back({m_nEnd, 8 + size, uint32_t(m_partIndex.size())});
        if (FileResult written = Append(ix.data().data(), ix.data().size()); !written.ok())
            return written;
    }
    // Taken between the two indexes: ix00 belongs to the movi list, idx1 follows it.
    const uint32_t moviSize = uint32_t(m_nEnd - m_nMoviStart);
    if (m_nPartStart == 0) {
        Bytes idx1;
        idx1.Tag("idx1"), idx1.U32(16 * uint32_t(m_partIndex.size()));
        for (const IndexEntry& e : m_partIndex) {
            idx1.Tag("00dc"), idx1.U32(e.keyFrame ? AVIIF_KEYFRAME : 0);
            idx1.U32(uint32_t(e.offset - m_nMoviStart)), idx1.U32(e.size);
        }
        if (FileResult written = Append(idx1.data().data(), idx1.data().size()); !written.ok())
            return written;
        // Both go into the headers that Finish writes.
        m_nFirstMoviSize = moviSize;
        // A RIFF size leaves out its own tag and size field, 8 bytes.
        m_nFirstPartSize = uint32_t(m_nEnd - 8);
    } else {
        const uint32_t partSize = uint32_t(m_nEnd - m_nPartStart - 8);
        // The LIST size field lies just before "movi", the RIFF size field 4 bytes into the part.
        // StartExtensionPart left both at zero.
        FileResult result = Check(m_file.WriteAt(m_nMoviStart - 4, &moviSize, 4));
        if (result.ok())
            result = Check(m_file.WriteAt(m_nPartStart + 4, &partSize, 4));
        if (!result.ok())
            return result;
    }
    m_partIndex.clear();
    return {};
}

FileResult AviWriter::StartExtensionPart() {
    m_nPartStart = m_nEnd;
    // "movi" comes after five 4-byte fields: RIFF, size, AVIX, LIST, size.
    m_nMoviStart = m_nEnd + 20;
    Bytes b;
    b.Tag("RIFF"), b.U32(0), b.Tag("AVIX");
    b.Tag("LIST"), b.U32(0), b.Tag("movi");
    return Append(b.data().data(), b.data().size());
}

FileResult AviWriter::Finish() {
    if (!m_bOpen)
        return FileResult::Failure(FileErrorKind::Write, Messages::tr("Fichier non ouvert."));
    // Once an earlier part is in the super index, the last one needs its ix00 as well. A file of
    // one RIFF does with idx1.
    if (FileResult closed = ClosePart(!m_superIndex.empty()); !closed.ok())
        return closed;
    // Must follow ClosePart, which sets the first part's sizes and may add the last super index
    // entry.
    std::vector<uint8_t> headers = EncodeHeaders();
    FileResult result = Check(m_file.WriteAt(0, headers.data(), headers.size()));
    if (result.ok())
        result = Check(m_file.Commit());
    // Closed whether or not the commit worked, so a second Finish is refused.
    m_bOpen = false;
    return result;
}
