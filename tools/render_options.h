#pragma once

#include <string>
#include <vector>

#include "colouring_options.h"
#include "deep_options.h"
#include "poster_size.h"
#include "render_worker.h"

// zelvan-render's help.
extern const char* const kRenderUsage;

// What zelvan-render's command line asks for.
struct RenderOptions {
    std::string input;
    std::string output;  // empty: counts only
    std::string counts;  // --counts, or empty
    DeepOverrides deep;
    ColouringOverrides colouring;
    bool poster = false;  // --size or --supersample: computed in bands
    PosterSize size;
    int samples = 1;
    int threads = kAllThreads;
    bool stats = false;
    bool help = false;
};

// Reads the command line into options; returns an error message (in French), or an empty
// text when args are usable.
std::string ParseRenderOptions(const std::vector<std::string>& args, RenderOptions& options);
