#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "file_result.h"
#include "fractal_params.h"

inline constexpr size_t FRACTAL_FILE_SIZE = 88;
inline constexpr uint32_t FRACTAL_FILE_MAGIC = 0x5A454C56;  // "VLEZ"
inline constexpr uint32_t FRACTAL_FILE_VERSION = 0;

using FractalFileBytes = std::array<uint8_t, FRACTAL_FILE_SIZE>;

// The magic, the version, then the stored part of params (reserved bytes included).
FractalFileBytes EncodeFractalFile(const FractalParams& params);

// Checks the magic and the version and copies the stored part over params; the run-time
// fields are left alone, and params is untouched on failure. Bytes beyond the 88 are
// ignored. Nothing else is validated: see ParamsProblem. Messages name the file by name.
FileResult DecodeFractalFile(const void* data, size_t size, const std::string& name,
                             FractalParams& params);

// Reads and decodes the file at path.
FileResult ReadFractalFile(const std::string& path, FractalParams& params);
// Writes the file at path, whole or not at all.
FileResult WriteFractalFile(const std::string& path, const FractalParams& params);
