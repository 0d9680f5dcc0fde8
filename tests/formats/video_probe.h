#pragma once

// ffprobe and ffmpeg as readers of the videos we write, independent of our own code.

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

inline bool HaveFfmpeg() {
    return std::system("ffprobe -version >/dev/null 2>&1 && ffmpeg -version >/dev/null 2>&1") == 0;
}

#define REQUIRE_FFMPEG()                                     \
    do {                                                     \
        if (!HaveFfmpeg())                                   \
            GTEST_SKIP() << "ffprobe and ffmpeg are absent"; \
    } while (0)

struct CommandOutput {
    std::string out;  // standard output
    int status = -1;
};

inline CommandOutput RunCommand(const std::string& command) {
    CommandOutput result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return result;
    char buffer[1 << 16];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.out.append(buffer, n);
    int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

inline std::string Quote(const std::string& text) {
    std::string q = "'";
    for (char c : text)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// What ffprobe says of the first video stream, frames counted by reading them all.
struct VideoProbe {
    std::string codec;
    int width = 0;
    int height = 0;
    std::string rate;  // "5/1"
    int frames = -1;   // from the headers
    int readFrames = -1;
};

inline VideoProbe ProbeVideo(const std::string& path) {
    CommandOutput probe = RunCommand(
        "ffprobe -v error -count_frames -select_streams v:0 -show_entries "
        "stream=codec_name,width,height,r_frame_rate,nb_frames,nb_read_frames "
        "-of default=noprint_wrappers=1 " +
        Quote(path));
    VideoProbe v;
    std::istringstream lines(probe.out);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        auto number = [&] { return std::atoi(value.c_str()); };
        if (key == "codec_name")
            v.codec = value;
        else if (key == "width")
            v.width = number();
        else if (key == "height")
            v.height = number();
        else if (key == "r_frame_rate")
            v.rate = value;
        else if (key == "nb_frames")
            v.frames = number();
        else if (key == "nb_read_frames")
            v.readFrames = number();
    }
    return v;
}

// Every frame decodes, without a single error message.
inline bool DecodesCleanly(const std::string& path) {
    CommandOutput run =
        RunCommand("ffmpeg -nostdin -v error -xerror -i " + Quote(path) + " -f null - 2>&1");
    return run.status == 0 && run.out.empty();
}

// All frames decoded into pixelFormat (or the decoder's own form when empty), top row first.
inline std::string DecodedFrames(const std::string& path, const std::string& pixelFormat) {
    std::string command = "ffmpeg -nostdin -v error -i " + Quote(path) + " -f rawvideo ";
    if (!pixelFormat.empty())
        command += "-pix_fmt " + pixelFormat + " ";
    return RunCommand(command + "-").out;
}

// One entry per line of ffprobe's csv output: whether its first field is "1" or starts "K".
inline std::vector<bool> ProbeFlags(const std::string& path, const std::string& entries) {
    CommandOutput probe = RunCommand("ffprobe -v error -select_streams v:0 -show_entries " +
                                     entries + " -of csv=p=0 " + Quote(path));
    std::vector<bool> flags;
    std::istringstream lines(probe.out);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty())
            flags.push_back(line[0] == '1' || line[0] == 'K');
    }
    return flags;
}
// The key-frame flags the file's index gives its packets.
inline std::vector<bool> PacketKeyFlags(const std::string& path) {
    return ProbeFlags(path, "packet=flags");
}
// The frames the decoder finds to be key frames.
inline std::vector<bool> DecodedKeyFrames(const std::string& path) {
    return ProbeFlags(path, "frame=key_frame");
}

// The MD5 of each decoded frame; with seekSeconds, of the one frame found there.
inline std::vector<std::string> FrameMd5s(const std::string& path, double seekSeconds = -1) {
    std::string command = "ffmpeg -nostdin -v error ";
    if (seekSeconds >= 0)
        command += "-ss " + std::to_string(seekSeconds) + " ";
    command += "-i " + Quote(path) + (seekSeconds >= 0 ? " -frames:v 1" : "") + " -f framemd5 -";
    std::vector<std::string> sums;
    std::istringstream lines(RunCommand(command).out);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line[0] != '#')
            sums.push_back(line.substr(line.rfind(',') + 2));
    }
    return sums;
}
