/*
 * Converts fractal parameters to and from a fixed 88-byte record and moves that record to and from
 * disk. One list of fields, walked by a visitor, serves both directions: encoding copies each
 * field into the array, decoding copies the bytes back over the fields. Reading takes just the
 * record's length from the file and leaves the checks to the decoder.
 */
#include "fra_file.h"

#include <cstring>
#include <type_traits>

#include "atomic_file.h"
#include "language.h"
#include "message_format.h"

namespace {

constexpr uint32_t kEquationIdBase = 32793;  // the equation of exponent p is 32793 + p

// The stored fields in file order. The file is little-endian like the machines the program
// runs on; fields are copied one by one so the record's own layout does not matter.
template <typename Params, typename Visit>
void ForEachStoredField(Params& p, Visit visit) {
    // This order is the file's layout, and each field takes its sizeof in bytes. Reordering fields
    // or changing a type makes existing files decode wrongly.
    visit(p.width), visit(p.height);
    visit(p.x1), visit(p.y1), visit(p.x2), visit(p.y2);
    // The file holds the exponent as the number of its menu command.
    uint32_t equationId = kEquationIdBase + p.exponent;
    // An exponent of 2 is stored as 32795. When decoding, the visitor overwrites this local with
    // the file's id, and the subtraction below gives 2 back; const params, as in encoding, skip
    // that step.
    visit(equationId);
    if constexpr (!std::is_const_v<Params>)
        p.exponent = equationId - kEquationIdBase;
    visit(p.quality);
    visit(p.grayscale), visit(p.invert), visit(p.reserved58);
    visit(p.infiniteColor);
    visit(p.isJulia), visit(p.reserved65);
    visit(p.juliaRe), visit(p.juliaIm);
}

}  // namespace

FractalFileBytes EncodeFractalFile(const FractalParams& params) {
    FractalFileBytes bytes{};
    size_t pos = 0;
    auto put = [&](const auto& field) {
        std::memcpy(bytes.data() + pos, &field, sizeof field);
        pos += sizeof field;
    };
    // These two fill bytes 0 to 7, so decoding starts its fields at offset 8.
    put(FRACTAL_FILE_MAGIC);
    put(FRACTAL_FILE_VERSION);
    ForEachStoredField(params, put);
    return bytes;
}

FileResult DecodeFractalFile(const void* data, size_t size, const std::string& name,
                             FractalParams& params) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    uint32_t magic = 0, version = 0;
    if (size >= 4)
        std::memcpy(&magic, bytes, 4);
    if (size >= 8)
        std::memcpy(&version, bytes + 4, 4);
    const std::string quoted = Messages::Format(Messages::tr("« %1 »"), {name});
    // Comes before the length checks, so a short file of another format is reported as such: 5
    // bytes with a wrong magic are BadFormat, 5 with the right one Truncated.
    if ((size >= 4 && magic != FRACTAL_FILE_MAGIC) || (size >= 8 && version != 0)) {
        return FileResult::Failure(
            FileErrorKind::BadFormat,
            Messages::Format(Messages::tr("%1 : format de fichier inattendu."), {quoted}));
    }
    if (size == 0)
        return FileResult::Failure(
            FileErrorKind::Truncated,
            Messages::Format(Messages::tr("Le fichier %1 est vide."), {quoted}));
    // Past this point no step can fail, which is what keeps params untouched on failure.
    if (size < FRACTAL_FILE_SIZE) {
        return FileResult::Failure(
            FileErrorKind::Truncated,
            Messages::Format(
                size == 1 ? Messages::tr("Le fichier %1 est incomplet : %2 octet au lieu de %3.")
                          : Messages::tr("Le fichier %1 est incomplet : %2 octets au lieu de %3."),
                {quoted, std::to_string(size), std::to_string(FRACTAL_FILE_SIZE)}));
    }
    size_t pos = 8;
    ForEachStoredField(params, [&](auto& field) {
        std::memcpy(&field, bytes + pos, sizeof field);
        pos += sizeof field;
    });
    return {};
}

FileResult ReadFractalFile(const std::string& path, FractalParams& params) {
    std::string bytes;
    FileResult result = ReadFilePrefix(path, FRACTAL_FILE_SIZE, bytes);
    if (!result.ok())
        return result;
    return DecodeFractalFile(bytes.data(), bytes.size(), path, params);
}

FileResult WriteFractalFile(const std::string& path, const FractalParams& params) {
    const FractalFileBytes bytes = EncodeFractalFile(params);
    return WriteWholeFile(path, bytes.data(), bytes.size());
}
