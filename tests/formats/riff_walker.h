#pragma once

// Reads the chunk structure of a RIFF file from disc, headers only, so that files of
// several gigabytes can be checked.

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

struct RiffChunk {
    std::string id;    // "RIFF", "LIST", "avih" ...
    std::string type;  // the form or list type of RIFF and LIST chunks
    uint64_t offset;   // of the chunk header
    uint32_t size;     // of the data, as the header gives it
    uint64_t DataStart() const { return offset + 8; }
    uint64_t End() const { return offset + 8 + size + (size & 1); }
};

class RiffWalker {
  public:
    explicit RiffWalker(const std::string& path) : m_in(path, std::ios::binary) {}

    std::string Read(uint64_t offset, size_t size) {
        std::string bytes(size, '\0');
        m_in.clear();
        m_in.seekg(std::streamoff(offset));
        m_in.read(bytes.data(), std::streamsize(size));
        bytes.resize(size_t(m_in.gcount()));
        return bytes;
    }
    uint32_t U32(uint64_t offset) {
        uint32_t v = 0;
        std::string b = Read(offset, 4);
        std::memcpy(&v, b.data(), b.size());
        return v;
    }
    uint64_t U64(uint64_t offset) { return U32(offset) | uint64_t(U32(offset + 4)) << 32; }

    // The chunks between begin and end, one after the other.
    std::vector<RiffChunk> Chunks(uint64_t begin, uint64_t end) {
        std::vector<RiffChunk> chunks;
        for (uint64_t pos = begin; pos + 8 <= end;) {
            RiffChunk c{Read(pos, 4), "", pos, U32(pos + 4)};
            if (c.id.size() < 4)
                break;
            if (c.id == "RIFF" || c.id == "LIST")
                c.type = Read(pos + 8, 4);
            chunks.push_back(c);
            pos = c.End();
        }
        return chunks;
    }
    // The chunks inside a RIFF or LIST chunk.
    std::vector<RiffChunk> Children(const RiffChunk& list) {
        return Chunks(list.DataStart() + 4, list.DataStart() + list.size);
    }

  private:
    std::ifstream m_in;
};

// The first chunk called id (or, for lists, of that type).
inline const RiffChunk* Find(const std::vector<RiffChunk>& chunks, const std::string& id) {
    for (const RiffChunk& c : chunks) {
        if (c.id == id || c.type == id)
            return &c;
    }
    return nullptr;
}
