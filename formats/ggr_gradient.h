#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "colouring.h"

// The stops of a GIMP gradient's lines, the first being "GIMP Gradient" (gradient_file.h says
// how they approximate it), added to gradient; why they cannot be read, in French, or an
// empty text.
std::string GgrStops(const std::vector<std::string_view>& lines, Gradient& gradient);
