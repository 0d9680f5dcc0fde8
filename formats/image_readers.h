#pragma once

#include <string>

#include "dib_image.h"
#include "file_result.h"
#include "pixel_data.h"

// Reading back the files the keyframes are kept in, as another machine wrote them.

// The data planes of an OpenEXR file of ExrFileWriter's channels (exr_file.h), whole; a
// file with missing rows or another layout is refused.
FileResult ReadExrData(const std::string& path, PixelData& data);

// The pixels of a PNG file as 0x00RRGGBB, whole; a file cut short is refused.
FileResult ReadPngImage(const std::string& path, DibImage& image);
