#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "file_result.h"
#include "fractal_params.h"

// A PNG or TIFF written by the program names the view it shows: the 88 bytes of its .fra
// file, as 176 lowercase hexadecimal digits (two per byte, in file order), behind a tag:
// - PNG: a tEXt chunk, before the image data, with the keyword kPngDescriptionKey and the
//   digits as its text;
// - TIFF: the ImageDescription tag (270), whose text is kTiffDescriptionPrefix followed by
//   the digits.
inline constexpr const char kPngDescriptionKey[] = "Zelvan";
inline constexpr const char kTiffDescriptionPrefix[] = "Zelvan ";

std::string DescriptionText(const FractalParams& params);

// Decodes the digits into params (see DecodeFractalFile); name is the file's, for messages.
FileResult DecodeDescriptionText(const std::string& text, const std::string& name,
                                 FractalParams& params);

// Reads at most size bytes into data and returns how many were read; 0 at the end.
using ByteSource = std::function<size_t(void* data, size_t size)>;

// The eight bytes every PNG file begins with.
bool HasPngSignature(const void* data, size_t size);

// Reads a PNG's chunks up to its image data and takes the view from its description;
// refuses a file that is no PNG, or one without a description. name is the file's, for
// messages; params is untouched on failure.
FileResult ReadPngDescription(const ByteSource& source, const std::string& name,
                              FractalParams& params);
// The same from the file at path.
FileResult ReadPngDescriptionFile(const std::string& path, FractalParams& params);
