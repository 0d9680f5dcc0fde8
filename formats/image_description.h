#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "deep_fra_file.h"
#include "deep_view.h"
#include "file_result.h"
#include "fractal_params.h"
#include "fractal_view.h"

// A PNG or TIFF written by the program names the view it shows: the bytes of its .fra file
// (a record's 88, a deep view's file of version 2, or a coloured view's of version 3, with
// its colouring), as lowercase hexadecimal digits (two per byte, in file order; 176 for a
// record), behind a tag:
// - PNG: a tEXt chunk, before the image data, with the keyword kPngDescriptionKey and the
//   digits as its text (read from a zTXt or an iTXt chunk as well, compressed or not);
// - TIFF: the ImageDescription tag (270), whose text is kTiffDescriptionPrefix followed by
//   the digits.
inline constexpr const char kPngDescriptionKey[] = "Zelvan";
inline constexpr const char kTiffDescriptionPrefix[] = "Zelvan ";
// The most digits a description is read with: those of the longest view's file.
inline constexpr size_t kMaxDescriptionDigits = 2 * DEEP_FRACTAL_FILE_MAX_SIZE;

// The digits of a .fra file's bytes.
std::string DescriptionText(const std::string& fileBytes);

// Decodes the digits into params, deep and colouring (see DecodeAnyFractalFile); a record's
// file of version 0 must be exactly its 88 bytes. name is the file's, for messages; nothing
// is changed on failure.
FileResult DecodeDescriptionText(const std::string& text, const std::string& name,
                                 FractalParams& params, std::optional<DeepView>& deep,
                                 Colouring& colouring);

// Reads at most size bytes into data and returns how many were read; 0 at the end.
using ByteSource = std::function<size_t(void* data, size_t size)>;

// The eight bytes every PNG file begins with.
bool HasPngSignature(const void* data, size_t size);

// Reads a PNG's chunks up to its image data and takes the view from its description;
// refuses a file that is no PNG, or one without a description. name is the file's, for
// messages; params, deep and colouring are untouched on failure.
FileResult ReadPngDescription(const ByteSource& source, const std::string& name,
                              FractalParams& params, std::optional<DeepView>& deep,
                              Colouring& colouring);
// The view a file describes: a .fra file of either version, or a PNG that carries a
// view's description (the PNG's own pixels are not read).
FileResult ReadDescribedView(const std::string& path, FractalView& view);
