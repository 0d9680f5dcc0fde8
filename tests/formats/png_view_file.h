/*
 * Lets a test read a PNG's description by path: the file is loaded into memory and served to
 * ReadPngDescription piece by piece.
 */
#pragma once

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "file_reading.h"
#include "image_description.h"

// The view the PNG at path carries, read from the whole file as ReadPngDescription reads a
// stream.
inline FileResult ReadPngDescriptionFile(const std::string& path, FractalParams& params,
                                         std::optional<DeepView>& deep, Colouring& colouring) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    std::string bytes;
    // If the size cannot be had, zero bytes are asked for and the opening itself reports a missing
    // file.
    if (FileResult read = ReadFilePrefix(path, error ? 0 : size_t(size), bytes); !read.ok())
        return read;
    size_t served = 0;
    const ByteSource source = [&](void* data, size_t wanted) {
        // Near the end fewer bytes are served than wanted, then none, which is how the reader
        // learns of a file cut short.
        const size_t n = std::min(wanted, bytes.size() - served);
        std::memcpy(data, bytes.data() + served, n);
        served += n;
        return n;
    };
    return ReadPngDescription(source, path, params, deep, colouring);
}

inline FileResult ReadPngDescriptionFile(const std::string& path, FractalParams& params,
                                         std::optional<DeepView>& deep) {
    // For callers with no use for the colouring, which is read and dropped.
    Colouring colouring;
    return ReadPngDescriptionFile(path, params, deep, colouring);
}
