/*
 * Reads the --size text, then computes the side it left out; 0 marks that side between the two
 * steps.
 */
#include "poster_size.h"

#include <algorithm>
#include <cmath>

#include "language.h"
#include "message_format.h"
#include "parse_number.h"

std::string ParsePosterSize(const std::string& text, PosterSize& size) {
    const std::string problem = Messages::Format(
        Messages::tr(
            "--size attend une taille LARGEURxHAUTEUR (ou LARGEURx, xHAUTEUR), pas « %1 »."),
        {text});
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos)
        return problem;
    const std::string width = text.substr(0, x), height = text.substr(x + 1);
    int w = 0, h = 0;
    // A typed 0 must be refused since 0 means left out: "0x300" fails, "x300" gives 0 and 300.
    if ((width.empty() && height.empty()) || (!width.empty() && !ParseWholeNumber(width, w)) ||
        (!height.empty() && !ParseWholeNumber(height, h)) || (!width.empty() && w < 1) ||
        (!height.empty() && h < 1)) {
        return problem;
    }
    size = {w, h};
    return "";
}

std::string ResolvePosterSize(double aspect, PosterSize size, PosterSize& sides) {
    double width = size.width, height = size.height;
    if (size.width == 0)
        width = std::max(1.0, std::floor(height / aspect + 0.5));
    // "1920x" with an aspect of 0.5625 gives a height of 1080.
    if (size.height == 0)
        height = std::max(1.0, std::floor(width * aspect + 0.5));
    // Tested as doubles, before the casts: an aspect of 0 makes a missing width infinite, which
    // int32_t cannot hold.
    if (!(width <= kMaxPosterSide && height <= kMaxPosterSide)) {
        return Messages::Format(
            Messages::tr("Poster trop grand : %1 × %2 pixels (%3 au plus par côté)."),
            {FormatGeneral(width, 10), FormatGeneral(height, 10), std::to_string(kMaxPosterSide)});
    }
    sides = {int32_t(width), int32_t(height)};
    return "";
}
