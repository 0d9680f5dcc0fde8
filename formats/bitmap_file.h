#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "atomic_file.h"
#include "dib_image.h"
#include "file_result.h"

inline constexpr size_t kBitmapFileHeaderSize = 14;

// The 14-byte file header in front of an image's 40-byte header and pixels; its sizes
// come from the information header's own fields.
std::array<uint8_t, kBitmapFileHeaderSize> EncodeBitmapFileHeader(const BitmapInfoHeader& info);

// Writes the file header, the information header and the pixels (bottom-up), in three
// writes. The image must exist.
FileResult WriteBitmap(ByteSink& sink, const DibImage& image);

// Writes image to path as a bitmap file, whole or not at all.
FileResult WriteBitmapFile(const std::string& path, const DibImage& image);
