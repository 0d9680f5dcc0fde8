// Writes the seed files of the .fra reader's fuzz target into the folder given as argument:
// descriptions of every kind the program makes, and files it must refuse.
//     build-fuzz/fuzz/make_fra_corpus fuzz/corpus/fra
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <limits>
#include <string>

#include "fra_file.h"
#include "kernels.h"

namespace {

// Built from the iterators, so zero bytes inside the record are kept.
std::string Bytes(const FractalParams& p) {
    const FractalFileBytes bytes = EncodeFractalFile(p);
    return std::string(bytes.begin(), bytes.end());
}

// Every call starts from fresh defaults, so a seed differs from default.fra only in the fields its
// change sets.
std::string With(const std::function<void(FractalParams&)>& change) {
    FractalParams p = DefaultParams();
    change(p);
    return Bytes(p);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fra_corpus FOLDER\n");
        return 1;
    }
    const std::string folder = argv[1];
    // Kept as a string because the damaged seeds are cut from it: another magic in the first four
    // bytes, a 1 in byte 4 for the version, or only the first 4, 8 or 87 of the 88 bytes.
    const std::string defaults = Bytes(DefaultParams());
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();

    const std::pair<const char*, std::string> files[] = {
        // Descriptions the program computes.
        {"default.fra", defaults},
        {"julia-p10.fra", With([](FractalParams& p) {
             // The highest exponent accepted; equation-11.fra goes one above it.
             p.exponent = kMaxExponent;
             p.isJulia = 1;
             p.juliaRe = -0.8;
             p.juliaIm = 0.156;
         })},
        {"mandelbrot-p1.fra", With([](FractalParams& p) { p.exponent = 1; })},
        {"grey.fra", With([](FractalParams& p) { p.grayscale = 1; })},
        {"grey-invert-quality2.fra", With([](FractalParams& p) {
             p.grayscale = 1;
             p.invert = 1;
             p.quality = 2;
         })},
        {"invert-quality1.fra", With([](FractalParams& p) {
             p.invert = 1;
             p.quality = 1;
         })},
        {"manual-colour.fra", With([](FractalParams& p) { p.infiniteColor = 0x000000FF; })},
        {"one-pixel.fra", With([](FractalParams& p) { p.width = p.height = 1; })},
        {"reserved-bytes.fra", With([](FractalParams& p) {
             // Non-zero reserved bytes, and flags other than 0 and 1, show whether decoding and
             // encoding again keeps the stored bytes instead of normalising them.
             p.reserved58 = {0xAB, 0xCD};
             p.reserved65 = {1, 2, 3, 4, 5, 6, 7};
             p.grayscale = 7;
             p.isJulia = 0x80;
         })},
        {"far-window.fra", With([](FractalParams& p) {
             // Huge coordinates with a comparatively narrow window: the edges differ by about
             // 1e293, still far more than the spacing of doubles at 1e300.
             p.x1 = 1e300, p.x2 = 1.0000001e300, p.y1 = -1e300, p.y2 = -0.9999999e300;
         })},
        {"wide-window.fra", With([](FractalParams& p) {
             // Each edge is finite, but x2 - x1 would be 3.4e308, beyond the largest double (about
             // 1.8e308), so the difference becomes infinite.
             p.x1 = -1.7e308, p.x2 = 1.7e308, p.y1 = -1.7e308, p.y2 = 1.7e308;
         })},
        {"deep-zoom.fra", With([](FractalParams& p) {
             // x1 is assigned first because x2 is computed from it. Near 0.74 doubles lie about
             // 1.1e-16 apart, so only some 900 steps fit across this width.
             p.x1 = -0.743643887037151, p.x2 = p.x1 + 1e-13;
             p.y1 = 0.131825904205330, p.y2 = p.y1 + 1e-13;
         })},
        {"reversed-window.fra",
         With([](FractalParams& p) { p.x1 = 2, p.x2 = -2, p.y1 = 1, p.y2 = 1; })},
        {"nan-window.fra",
         With([=](FractalParams& p) { p.x1 = nan, p.y2 = inf, p.juliaRe = -inf, p.isJulia = 1; })},
        {"longer-than-88.fra", defaults + "trailing bytes"},
        // Files that are read but refused before computing.
        {"huge-size.fra", With([](FractalParams& p) { p.width = p.height = 100000; })},
        {"widest-size.fra", With([](FractalParams& p) {
             // Here width times height still fits in 32 bits, unlike the 100000 x 100000 of
             // huge-size.fra, which makes 10,000,000,000 pixels; the two reach a size limit by
             // different routes.
             p.width = std::numeric_limits<int32_t>::max();
             p.height = 1;
         })},
        {"zero-size.fra", With([](FractalParams& p) { p.width = 0; })},
        {"negative-size.fra",
         With([](FractalParams& p) { p.height = std::numeric_limits<int32_t>::min(); })},
        {"quality-3.fra", With([](FractalParams& p) { p.quality = 3; })},
        {"quality-negative.fra", With([](FractalParams& p) { p.quality = -1; })},
        {"equation-0.fra", With([](FractalParams& p) { p.exponent = 0; })},
        {"equation-11.fra", With([](FractalParams& p) { p.exponent = kMaxExponent + 1; })},
        // Files that are not read.
        {"wrong-magic.fra", "ZELV" + defaults.substr(4)},
        {"version-1.fra", defaults.substr(0, 4) + '\1' + defaults.substr(5)},
        {"truncated-0.fra", ""},
        {"truncated-4.fra", defaults.substr(0, 4)},
        {"truncated-8.fra", defaults.substr(0, 8)},
        {"truncated-87.fra", defaults.substr(0, 87)},
    };
    for (const auto& [name, bytes] : files) {
        // Binary mode keeps the bytes exact on every platform, and truncation lets a second run
        // replace longer old seeds. The folder must already exist, since opening a stream does not
        // create it.
        std::ofstream out(folder + "/" + name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        // A stream that failed to open also ends up here, because writing to it does nothing and
        // leaves it failed. Seeds written before the failure stay in the folder.
        if (!out) {
            std::fprintf(stderr, "cannot write %s/%s\n", folder.c_str(), name);
            return 1;
        }
    }
    return 0;
}
