// Runs zelvan-render's command line on arguments made from the input, in a private
// temporary folder, and checks what every run must leave behind: status 0 or 1, a message
// on failure, no file at all after a failure, no temporary file ever, and the files that
// were there unchanged unless a successful run wrote over one of them.
//
// The input: arguments separated by NUL or newline bytes, at most kMaxArguments. A line
// that begins with "VLEZ" ends the arguments; it and everything after it are the bytes of
// the file named by @user.fra. An argument "@NAME" names the file NAME of the folder (see
// kFiles, plus @nodir/out.bmp in a missing folder and @. for the folder itself); any other
// argument holding a '/' names one of these by a hash, so no run reaches outside the
// folder. Runs happen with the folder as the current directory, so other names stay
// inside it too.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "animation_path.h"
#include "deep_fra_file.h"
#include "fra_file.h"
#include "kernels.h"
#include "render_command.h"
#include "video_command.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxArguments = 12;  // a file, an output and four options with values
// Limits that keep a run short; the larger values the commands accept are left out.
constexpr int32_t kSideCap = 8;
constexpr int32_t kQualityCap = 1;
constexpr int32_t kDurationCap = 3;
constexpr int32_t kFramesPerSecondCap = 3;
constexpr int32_t kSupersampleCap = 2;
constexpr int32_t kIterationCap = 100;  // --iterations and the limit of deep files

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "broken invariant: %s\n", what);
        std::abort();
    }
}

std::string Encoded(const FractalParams& p) {
    const FractalFileBytes bytes = EncodeFractalFile(p);
    return std::string(bytes.begin(), bytes.end());
}

FractalParams Small(int32_t width, int32_t height) {
    FractalParams p = DefaultParams();
    p.width = width;
    p.height = height;
    return p;
}

// The files every run starts with, by name in the folder.
std::map<std::string, std::string> FixedFiles() {
    FractalParams julia = Small(6, 4);
    julia.exponent = 5;
    julia.isJulia = 1;
    julia.juliaRe = -0.4;
    julia.juliaIm = 0.6;
    julia.x1 = -0.5, julia.y1 = -0.25, julia.x2 = 0.5, julia.y2 = 0.25;
    julia.quality = 1;
    julia.grayscale = 1;
    FractalParams reversed = Small(3, 5);
    std::swap(reversed.x1, reversed.x2);
    FractalParams huge = Small(100000, 100000);
    std::string broken = Encoded(Small(8, 8));
    broken[4] = 1;  // version 1
    DeepView deep = DeepViewFromParams(Small(6, 4));
    deep.extent = FloatExp(1e-30);
    deep.maxIter = 80;
    FitPrecision(deep);
    deep.centreRe.Parse("-0.747776129774989606");
    deep.centreIm.Parse("0.113423951585623686");
    return {
        {"valid.fra", Encoded(Small(8, 8))},
        {"deep.fra", EncodeDeepFractalFile(Small(6, 4), deep)},
        {"julia.fra", Encoded(julia)},
        {"reversed.fra", Encoded(reversed)},
        {"huge.fra", Encoded(huge)},
        {"broken.fra", broken},
        {"short.fra", Encoded(Small(8, 8)).substr(0, 40)},
        {"empty.fra", ""},
    };
}

// Names the arguments may pick that are not among the files a run starts with.
const char* const kOtherNames[] = {"user.fra",   "out.bmp",       "out.avi",
                                   "counts.raw", "nodir/out.bmp", "."};

struct Folder {
    fs::path path;
    std::map<std::string, std::string> files = FixedFiles();
    std::vector<std::string> names;  // every name an argument may pick
    int home = -1;                   // the current directory outside runs

    Folder() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/zelvan-fuzz-XXXXXX";
        Check(::mkdtemp(pattern.data()) != nullptr, "mkdtemp");
        path = pattern;
        home = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        Check(home >= 0, "open .");
        for (const auto& [name, bytes] : files)
            names.push_back(name);
        names.insert(names.end(), std::begin(kOtherNames), std::end(kOtherNames));
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

Folder& TheFolder() {
    static Folder folder;
    return folder;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    Check(bool(out), "writing a fixed file");
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

int32_t LoadI32(const std::string& bytes, size_t offset) {
    int32_t v;
    std::memcpy(&v, bytes.data() + offset, 4);
    return v;
}

void StoreI32(std::string& bytes, size_t offset, int32_t v) {
    std::memcpy(bytes.data() + offset, &v, 4);
}

// Where the limit of a deep file is: after the record and the centre's two numbers, each
// its bits, its length and its digits, and after the extent.
size_t DeepLimitOffset(const std::string& bytes) {
    size_t pos = FRACTAL_FILE_SIZE;
    for (int part = 0; part < 2; ++part) {
        if (bytes.size() < pos + 8)
            return std::string::npos;
        pos += 8 + uint32_t(LoadI32(bytes, pos + 4));
    }
    pos += 16;
    return bytes.size() >= pos + 4 ? pos : std::string::npos;
}

// Shrinks a description that would be computed to a few pixels at a quality that keeps a
// run short; sizes and qualities that are refused stay as they are.
std::string Shrunk(std::string bytes) {
    if (bytes.size() < FRACTAL_FILE_SIZE)
        return bytes;
    const int32_t width = LoadI32(bytes, 8), height = LoadI32(bytes, 12);
    if (ParamsProblem(Small(width, height)).empty()) {
        StoreI32(bytes, 8, std::min(width, kSideCap));
        StoreI32(bytes, 12, std::min(height, kSideCap));
    }
    const int32_t quality = LoadI32(bytes, 52);
    if (quality > kQualityCap && quality <= 2)
        StoreI32(bytes, 52, kQualityCap);
    if (LoadI32(bytes, 4) == int32_t(DEEP_FRACTAL_FILE_VERSION)) {
        const size_t limit = DeepLimitOffset(bytes);
        if (limit != std::string::npos && uint32_t(LoadI32(bytes, limit)) > kIterationCap)
            StoreI32(bytes, limit, kIterationCap);
    }
    return bytes;
}

std::string Capped(const std::string& value, int32_t low, int32_t high, int32_t cap) {
    int v = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
    if (ec == std::errc() && end == value.data() + value.size() && v >= low && v <= high &&
        v > cap) {
        return std::to_string(cap);
    }
    return value;
}

// A poster's "WxH" with each side capped.
std::string CappedSize(const std::string& value) {
    const size_t x = value.find_first_of("xX");
    if (x == std::string::npos)
        return value;
    return Capped(value.substr(0, x), 1, INT32_MAX, kSideCap) + value[x] +
           Capped(value.substr(x + 1), 1, INT32_MAX, kSideCap);
}

struct CommandLine {
    std::vector<std::string> args;
    bool hasUserFile = false;
    std::string userFile;
};

CommandLine Split(const uint8_t* data, size_t size, const Folder& folder) {
    CommandLine line;
    const std::string input(reinterpret_cast<const char*>(data), size);
    size_t pos = 0;
    while (pos <= input.size() && line.args.size() < kMaxArguments) {
        if (input.compare(pos, 4, "VLEZ") == 0) {
            line.hasUserFile = true;
            line.userFile = Shrunk(input.substr(pos));
            break;
        }
        size_t end = input.find_first_of(std::string("\0\n", 2), pos);
        if (end == std::string::npos)
            end = input.size();
        if (end > pos || end < input.size())
            line.args.push_back(input.substr(pos, end - pos));
        pos = end + 1;
    }
    for (size_t i = 0; i < line.args.size(); ++i) {
        std::string& a = line.args[i];
        if (a.size() > 1 && a[0] == '@' &&
            std::find(folder.names.begin(), folder.names.end(), a.substr(1)) !=
                folder.names.end()) {
            a = (folder.path / a.substr(1)).lexically_normal().string();
        } else if (a.find('/') != std::string::npos) {
            const size_t pick = std::hash<std::string>()(a) % folder.names.size();
            a = (folder.path / folder.names[pick]).lexically_normal().string();
        } else if (i > 0 && line.args[i - 1] == "--duration") {
            a = Capped(a, kMinAnimationDuration, kMaxAnimationDuration, kDurationCap);
        } else if (i > 0 && line.args[i - 1] == "--fps") {
            a = Capped(a, kMinFramesPerSecond, kMaxFramesPerSecond, kFramesPerSecondCap);
        } else if (i > 0 && line.args[i - 1] == "--size") {
            a = CappedSize(a);
        } else if (i > 0 && line.args[i - 1] == "--supersample") {
            a = Capped(a, 1, INT32_MAX, kSupersampleCap);
        } else if (i > 0 && line.args[i - 1] == "--iterations") {
            a = Capped(a, 1, INT32_MAX, kIterationCap);
        }
    }
    return line;
}

// Files in the folder, by name, with their bytes.
std::map<std::string, std::string> Contents(const fs::path& folder) {
    std::map<std::string, std::string> contents;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        contents[entry.path().filename().string()] = ReadFile(entry.path());
    return contents;
}

bool Names(const std::vector<std::string>& args, const std::string& name) {
    return std::any_of(args.begin(), args.end(), [&](const std::string& a) {
        return a == name || fs::path(a).filename() == name;
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Folder& folder = TheFolder();
    const CommandLine line = Split(data, size, folder);

    for (const auto& [name, bytes] : folder.files)
        WriteFile(folder.path / name, bytes);
    if (line.hasUserFile)
        WriteFile(folder.path / "user.fra", line.userFile);
    const std::map<std::string, std::string> before = Contents(folder.path);

    std::ostringstream out, err;
    Check(::chdir(folder.path.c_str()) == 0, "chdir to the folder");
    const bool video = !line.args.empty() && (line.args[0] == "video" || line.args[0] == "codecs");
    const int status =
        video ? RunVideoCommand(line.args, out, err) : RunRenderCommand(line.args, out, err);
    Check(::fchdir(folder.home) == 0, "chdir back");

    Check(status == 0 || status == 1, "exit status other than 0 or 1");
    const std::map<std::string, std::string> after = Contents(folder.path);
    if (status == 1) {
        Check(!err.str().empty(), "a failure without a message");
        Check(after == before, "a failed run left a file or changed one");
    } else {
        // Only the files the command line names as outputs may appear or change (the image,
        // and the counts); a temporary file never stays.
        const bool counts =
            std::find(line.args.begin(), line.args.end(), "--counts") != line.args.end();
        size_t written = 0;
        for (const auto& [name, bytes] : after) {
            auto was = before.find(name);
            if (was != before.end() && was->second == bytes)
                continue;
            ++written;
            Check(Names(line.args, name), "a successful run wrote a file it was not asked for");
        }
        Check(written <= (counts ? 2u : 1u), "a successful run wrote more files than it names");
        for (const auto& [name, bytes] : before)
            Check(after.count(name) == 1, "a successful run removed a file");
    }
    for (const auto& [name, bytes] : after) {
        if (!folder.files.count(name))
            fs::remove(folder.path / name);
    }
    return 0;
}
