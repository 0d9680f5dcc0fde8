#pragma once

#include <cstddef>
#include <string>

#include "colouring.h"

// A colouring as text, for the files that keep one with their view (deep_fra_file.h): UTF-8,
// one "key=value" line per setting, each ending in LF, written in this order:
//   method=palette | continuous | histogram | distance
//   density-unit=iteration | log-iteration
//   density=<number>            cycles of the gradient per unit
//   offset=<number>             cycles
//   mirror=0 | 1
//   shading=0 | 1
//   light-angle=<number>        degrees
//   light-strength=<number>     0 .. 1
//   interior=infinite | phase
//   stop=<position> RRGGBB      once per stop of the gradient, in order (gradient_file.h);
//                               none for the default gradient
// Numbers are decimals in the C locale, written with the shortest digits that read back as
// the same double, and finite. A reader takes the settings in any order, each at most once
// (a missing one keeps its default), and refuses unknown keys, values it does not know, and
// stops that make no gradient; no spaces around '='.
inline constexpr size_t kMaxColouringText = 1 << 18;  // 4096 stops of the longest numbers

std::string ColouringText(const Colouring& colouring);
// Why text is no colouring, in French (to follow "la coloration ... : "), or an empty text,
// colouring then holding it; colouring is untouched on failure.
std::string ParseColouringText(const std::string& text, Colouring& colouring);
