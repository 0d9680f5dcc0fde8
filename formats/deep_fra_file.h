#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "colouring.h"
#include "colouring_text.h"
#include "deep_view.h"
#include "file_result.h"
#include "fractal_params.h"
#include "fractal_view.h"

// A deep view's .fra file, version 2: the 88 bytes of a record's file with 2 in its version
// field (the record holding the settings, the image size and the nearest double window),
// then, little-endian:
//   uint32 bits of the centre's real part, uint32 n, n bytes: the real part in decimal
//   uint32 bits of the centre's imaginary part, uint32 n, n bytes: the same
//   double mantissa (0.5 <= m < 1) and int64 exponent of the real extent, m x 2^e
//   uint32 iteration limit
//   for a Julia set only (the record's Julia flag set): its constant's real and imaginary
//   parts, each as the centre's parts are written
// The decimals are in the C locale ("-7.436438870371510e-01") with enough digits to give
// back the very bits they were written from. Bytes after these are ignored.
inline constexpr uint32_t DEEP_FRACTAL_FILE_VERSION = 2;

// A view coloured otherwise than by the palette of counts (any colouring but Colouring{}),
// deep or not, has a file of version 3: the 88 bytes of a record's file with 3 in its version
// field, then, little-endian:
//   uint32 flags: 1 when a deep view follows, 0 for a record's view; no other bit is set
//   for a deep view: uint32 n, then n bytes: what follows the 88 bytes of its version-2 file
//   uint32 m, then m bytes (at most kMaxColouringText): the colouring as text
//   (colouring_text.h)
// Bytes after these are ignored. Views coloured by the palette keep their files of version 0
// or 2, byte for byte.
inline constexpr uint32_t COLOURED_FRACTAL_FILE_VERSION = 3;

// Far more than any view's file needs: four numbers of 400,000 bits and their decimals, and
// the longest colouring.
inline constexpr size_t DEEP_FRACTAL_FILE_MAX_SIZE =
    88 + 4 * (8 + 130000) + 20 + 12 + kMaxColouringText;

// What a deep view may be, in its file as on zelvan-render's command line: each part of its
// centre and of a Julia set's constant at most DEEP_MAX_BITS bits and DEEP_MAX_DIGITS
// decimal digits (those a part of that many bits is written with), its real extent from
// DEEP_MIN_EXTENT to DEEP_MAX_EXTENT.
inline constexpr uint32_t DEEP_MAX_BITS = 400000;
inline constexpr size_t DEEP_MAX_DIGITS = 120414;
inline constexpr char DEEP_MIN_EXTENT[] = "1e-30000";
inline constexpr char DEEP_MAX_EXTENT[] = "1e4";

// The decimal digits of a number's text before its exponent, leading and trailing zeros
// included: "-0.0250e-7" has 5.
size_t DecimalDigits(const std::string& text);
// Whether a positive extent lies from DEEP_MIN_EXTENT to DEEP_MAX_EXTENT, both rounded to
// 53 bits.
bool DeepExtentInRange(const FloatExp& extent);

// The bytes of view's file of version 2, with record's settings.
std::string EncodeDeepFractalFile(const FractalParams& record, const DeepView& view);
// The bytes of view's file: a record's 88 bytes, a deep view's file, or a coloured view's of
// version 3 (whose gradient must have at most kMaxGradientStops stops and its numbers be
// finite, as the reader wants them).
std::string EncodeViewFile(const FractalView& view);
// The view a file holds, as DecodeAnyFractalFile gives it: its deep view when it has one
// (deep even where doubles would hold it), its record otherwise, with the colouring.
FractalView ViewOfFile(const FractalParams& record, const std::optional<DeepView>& deep,
                       const Colouring& colouring = Colouring{});
// Decodes a file of any version over params (as DecodeFractalFile does); deep holds the
// deep view of a file of version 2 or 3 that has one, and is empty for a record's, and
// colouring the colouring of a file of version 3 (Colouring{} for the others). Nothing is
// changed on failure.
FileResult DecodeAnyFractalFile(const void* data, size_t size, const std::string& name,
                                FractalParams& params, std::optional<DeepView>& deep,
                                Colouring& colouring);
// Reads and decodes the file at path, any version, into the view it holds (ViewOfFile).
FileResult ReadViewFile(const std::string& path, FractalView& view);
// Writes view's file at path, whole or not at all.
FileResult WriteDeepFractalFile(const std::string& path, const FractalParams& record,
                                const DeepView& view);
