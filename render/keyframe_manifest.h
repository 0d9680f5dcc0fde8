#pragma once

#include <string>

#include "file_result.h"
#include "keyframe_sequence.h"

// The file beside the keyframes that says which sequence they are of, so that assembling
// them needs their folder alone and a later run into the folder can tell its own keyframes
// from another sequence's. Lines of text:
//   zelvan-keyframes 1
//   count N
//   size WxH
//   format exr (or png)
//   view DIGITS: the bytes of the end view's .fra file in hexadecimal, as an image's
//        description holds them (image_description.h)
inline constexpr char kKeyframeManifestName[] = "keyframes.txt";

std::string EncodeKeyframeManifest(const KeyframeSequence& sequence);

// Reads the manifest at path.
FileResult ReadKeyframeManifest(const std::string& path, KeyframeSequence& sequence);
