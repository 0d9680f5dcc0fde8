#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "atomic_file.h"
#include "file_result.h"
#include "fractal_params.h"

// Whether the counts of an image of that size fit in memory: as for images, not beyond half
// of the machine's memory, which the system would promise and then thrash filling.
bool CountsFit(int32_t width, int32_t height);

// Writes the counts as 32-bit little-endian integers into an open writer, in the order
// given (rows from the top), width x height x 4 bytes with no header.
FileResult WriteCounts(AtomicFileWriter& writer, const std::vector<uint32_t>& counts);
