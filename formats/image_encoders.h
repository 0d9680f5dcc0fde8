#pragma once

// The encoder of each format, for MakeImageEncoder; same contract.

#include "image_encoder.h"

std::unique_ptr<ImageEncoder> MakePngEncoder(RandomAccessSink& sink, int32_t width, int32_t height,
                                             const std::string& description, FileResult& result);
std::unique_ptr<ImageEncoder> MakeTiffEncoder(RandomAccessSink& sink, int32_t width, int32_t height,
                                              const std::string& description, FileResult& result);
std::unique_ptr<ImageEncoder> MakeJpegEncoder(RandomAccessSink& sink, int32_t width, int32_t height,
                                              FileResult& result);

// Pixels 0x00RRGGBB -> bytes R, G, B.
void PixelsToRgb(const uint32_t* pixels, int32_t count, uint8_t* rgb);
