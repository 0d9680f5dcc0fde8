#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "colouring.h"
#include "file_result.h"

// Gradient files, of three kinds, told apart by their first line.
//
// Zelvan's own (".zgr"), UTF-8 text in lines ending in LF (or CR LF):
//   Zelvan gradient 1
//   # Feu, plus sombre
//   0 000000
//   0.3 8B0A00
//   0.55 FF6A00
//   1 000000
// The first line names the format and its version, 1. Every other line is a stop, its
// position and its colour: a decimal number from 0 to 1 in the C locale (a point before the
// decimals, an exponent allowed: "2.5e-1"), one or more spaces or tabs, and six hexadecimal
// digits RRGGBB of either case; spaces and tabs may surround them. Positions never decrease
// from one stop to the next (two at one place make a sharp edge), and there are 1 to
// kMaxGradientStops stops. Lines whose first non-blank character is '#', and blank lines, are
// skipped. Written with the shortest decimals that read back as the very same double and
// uppercase digits, so that a gradient reads back equal to the one written.
//
// Fractint's palettes (".map"): up to 256 lines of three whole numbers 0 .. 255, red, green
// and blue, between spaces or tabs; whatever follows the three numbers on a line (a comment)
// is ignored, as are blank lines and the lines after the 256th. n colours become n stops
// evenly spread from 0 to 1.
//
// GIMP's gradients (".ggr"): the line "GIMP Gradient", an optional "Name: ..." line, the
// number of segments, then a line per segment: the left, middle and right positions, the
// left colour and the right colour as red, green, blue and alpha from 0 to 1, the blending
// type and the colouring type, and optionally the kinds of the two end colours. Segments
// follow one another from 0 to 1. Only approximated here, as a gradient is stops
// interpolated in OKLab: each segment becomes nine stops sampled along it (from its left end,
// four across each half, to its right end; fewer for gradients of many segments) with GIMP's
// blending (linear, curved, sine, sphere increasing or decreasing, as GIMP computes them) and
// colouring (RGB, or HSV round either way), between which the colours run in OKLab; a step
// segment becomes a sharp edge at its middle. Alpha is dropped, and end colours that GIMP
// takes from the foreground or background colour keep the colours the file stores.
//
// Anything else is read as a .map file.

inline constexpr char kGradientFileHeader[] = "Zelvan gradient 1";
// Larger files are refused before being read: the longest gradient in our format is far
// smaller.
inline constexpr size_t kMaxGradientFileSize = 1 << 20;

// A stop as our files write it, "position RRGGBB", and back; false when text is no stop.
std::string StopText(const GradientStop& stop);
bool ParseStopText(std::string_view text, GradientStop& stop);
// Why stops cannot make a gradient (none, too many, positions outside 0 .. 1 or going back),
// in French, or an empty text when they can.
std::string GradientProblem(const Gradient& gradient);

// The text of gradient's file in our format.
std::string EncodeGradientText(const Gradient& gradient);
// Decodes a file of any of the three kinds into gradient, untouched on failure; name is the
// file's, for messages.
FileResult DecodeGradientText(std::string_view text, const std::string& name, Gradient& gradient);

// Reads the file at path, of any of the three kinds.
FileResult ReadGradientFile(const std::string& path, Gradient& gradient);
// Writes gradient's file in our format at path, whole or not at all.
FileResult WriteGradientFile(const std::string& path, const Gradient& gradient);
