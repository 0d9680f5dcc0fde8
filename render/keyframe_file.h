#pragma once

#include <optional>
#include <string>

#include "dib_image.h"
#include "file_result.h"
#include "keyframe_sequence.h"
#include "pixel_data.h"

// The file of one keyframe, complete or absent: an OpenEXR file of its data and colours
// (exr_file.h), or a PNG of its colours that names its view.

FileResult WriteKeyframeFile(const std::string& path, KeyframeFormat format,
                             const FractalView& view, const PixelData& data, const DibImage& image);

// The colours of keyframe k of sequence from its file at path: an OpenEXR file's data
// coloured as its view colours them (by colouring in its place, when given), a PNG's pixels
// as they are (colouring does not apply). A file of another size than the sequence's is
// refused.
FileResult ReadKeyframeColours(const std::string& path, const KeyframeSequence& sequence, int32_t k,
                               DibImage& image,
                               const std::optional<Colouring>& colouring = std::nullopt);
