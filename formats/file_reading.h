#pragma once

#include <cstddef>
#include <string>

#include "file_result.h"

// Opens path for reading if it is a regular file, and says so at once when it is not: a
// folder, a pipe or a device is refused before anything is read from it, so that a pipe
// with no writer cannot hang the reader. On success fd holds a blocking descriptor.
FileResult OpenFileForReading(const std::string& path, int& fd);

// Reads at most limit bytes of a regular file into out. A file longer than limit is not
// an error.
FileResult ReadFilePrefix(const std::string& path, size_t limit, std::string& out);
