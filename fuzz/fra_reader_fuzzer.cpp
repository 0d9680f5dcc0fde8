// Feeds arbitrary bytes to the .fra reader and on through everything a file that was read
// leads to: the refusal of descriptions that cannot be computed, the kernel choice, the
// palette, the texts shown for a description, and a small image of it. Also checks that
// writing a description that was read gives back the file's bytes.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dib_image.h"
#include "fra_file.h"
#include "kernels.h"
#include "palette.h"
#include "render_worker.h"

namespace {

// A broken invariant aborts, so libFuzzer keeps the input that broke it.
void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "broken invariant: %s\n", what);
        std::abort();
    }
}

template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Bit for bit, so that NaNs and negative zeros count as what they are.
bool SameStoredPart(const FractalParams& a, const FractalParams& b) {
    return SameBits(a.width, b.width) && SameBits(a.height, b.height) && SameBits(a.x1, b.x1) &&
           SameBits(a.y1, b.y1) && SameBits(a.x2, b.x2) && SameBits(a.y2, b.y2) &&
           SameBits(a.exponent, b.exponent) && SameBits(a.quality, b.quality) &&
           SameBits(a.grayscale, b.grayscale) && SameBits(a.invert, b.invert) &&
           SameBits(a.reserved58, b.reserved58) && SameBits(a.infiniteColor, b.infiniteColor) &&
           SameBits(a.isJulia, b.isJulia) && SameBits(a.reserved65, b.reserved65) &&
           SameBits(a.juliaRe, b.juliaRe) && SameBits(a.juliaIm, b.juliaIm);
}

uint32_t LoadU32(const uint8_t* bytes) {
    uint32_t v;
    std::memcpy(&v, bytes, 4);
    return v;
}

// The file the reader reads, held in memory so a run touches no disc.
int g_nFileFd = -1;

std::string FilePath() {
    if (g_nFileFd < 0) {
        g_nFileFd = memfd_create("fuzz.fra", MFD_CLOEXEC);
        Check(g_nFileFd >= 0, "memfd_create");
    }
    return "/proc/self/fd/" + std::to_string(g_nFileFd);
}

void CheckFileReader(const uint8_t* data, size_t size, const FileResult& decoded,
                     const FractalParams& fromMemory) {
    const std::string path = FilePath();
    Check(::ftruncate(g_nFileFd, 0) == 0, "ftruncate");
    Check(size == 0 || ::pwrite(g_nFileFd, data, size, 0) == ssize_t(size), "pwrite");
    FractalParams fromFile = DefaultParams();
    FileResult read = ReadFractalFile(path, fromFile);
    Check(read.kind == decoded.kind && read.message == decoded.message,
          "the file reader and the decoder disagree");
    Check(SameStoredPart(fromFile, fromMemory),
          "the file reader and the decoder read different descriptions");
}

// What the program does with a description that passed the checks: the texts of the
// status bar and of the properties, the pixel mapping, and an image of a few pixels.
void UseDescription(const FractalParams& p) {
    Check(p.width >= 1 && p.height >= 1 && p.quality >= 0 && p.quality <= 2 && p.exponent >= 1 &&
              p.exponent <= kMaxExponent,
          "ParamsProblem let an unusable description through");
    for (double value : {p.x1, p.y1, p.x2, p.y2, p.x2 - p.x1, p.y2 - p.y1, p.juliaRe, p.juliaIm})
        Check(std::isfinite(value), "ParamsProblem let a number that is not finite through");

    const Palette palette = MakePalette(p);
    Check(palette.size() == MaxIterations(p.quality) + 1, "palette size");
    Check(palette.back() == ColorrefToPixel(EffectiveInfiniteColor(p)), "infinite colour");
    for (uint32_t entry : palette)
        Check(entry <= 0x00FFFFFF, "palette entry with a top byte");

    Check(!ExponentText(p).empty() || p.exponent == 1, "exponent text");
    Check(ComplexText(p.juliaRe, p.juliaIm).back() == 'i', "complex text");
    for (double edge : {p.x1, p.y1, p.x2, p.y2})
        Check(FormatGeneral(edge, 6) != "?", "edge text");
    const ComplexPoint corner = PixelToComplex(p, p.width, p.height);
    ComplexToPixel(p, corner.re, corner.im);
    ComplexToPixel(p, p.x1, p.y2);

    // A few pixels at a quality that keeps a run short; everything else as read.
    FractalParams small = p;
    small.width = std::min(p.width, 8);
    small.height = std::min(p.height, 8);
    small.quality = std::min(p.quality, 1);
    DibImage image;
    Check(image.Create(small.width, small.height), "a small image could not be created");
    const uint64_t steps = RenderImage(small, image);
    const Palette smallPalette = MakePalette(small);
    Check(steps <= uint64_t(image.PixelCount()) * MaxIterations(small.quality),
          "more steps than pixels x iterations");
    for (size_t i = 0; i < image.PixelCount(); ++i) {
        Check(std::find(smallPalette.begin(), smallPalette.end(), image.bits[i]) !=
                  smallPalette.end(),
              "a pixel that is no palette entry");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FractalParams p = DefaultParams();
    const FractalParams before = p;
    // Named as the file reader names it, so that their messages compare.
    const FileResult decoded = DecodeFractalFile(data, size, FilePath(), p);
    CheckFileReader(data, size, decoded, p);

    const bool wrongMagic = size >= 4 && LoadU32(data) != FRACTAL_FILE_MAGIC;
    const bool wrongVersion = size >= 8 && LoadU32(data + 4) != FRACTAL_FILE_VERSION;
    if (!decoded.ok()) {
        Check(!decoded.message.empty(), "a refusal without a message");
        Check(decoded.kind == (wrongMagic || wrongVersion ? FileErrorKind::BadFormat
                                                          : FileErrorKind::Truncated),
              "refused for the wrong reason");
        Check(SameStoredPart(p, before), "a refused file changed the description");
        return 0;
    }
    Check(size >= FRACTAL_FILE_SIZE && !wrongMagic && !wrongVersion, "accepted a bad file");

    // Saving what was read writes the same 88 bytes, reserved ones included.
    const FractalFileBytes encoded = EncodeFractalFile(p);
    Check(std::equal(encoded.begin(), encoded.end(), data), "encode(decode(file)) != file");
    FractalParams again = DefaultParams();
    Check(DecodeFractalFile(encoded.data(), encoded.size(), "fuzz.fra", again).ok(),
          "re-read refused");
    Check(SameStoredPart(again, p), "decode(encode(p)) != p");

    if (ParamsProblem(p).empty())
        UseDescription(p);
    return 0;
}
