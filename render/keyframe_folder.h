#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "file_result.h"
#include "kept_orbit.h"
#include "keyframe_sequence.h"

// The folder of a sequence's keyframes, which any number of runs fill.

// Makes the folder when missing (MakeFolder) and writes the sequence's manifest into it; a
// folder that holds another sequence's keyframes is refused (FileErrorKind::Invalid).
FileResult PrepareKeyframeFolder(const std::string& dir, const KeyframeSequence& sequence);

// The path of keyframe k's file in dir.
std::string KeyframePath(const std::string& dir, const KeyframeSequence& sequence, int32_t k);

// Whether keyframe k's file in dir is there and readable whole, so that a run need not
// compute it again.
bool KeyframeIsComplete(const std::string& dir, const KeyframeSequence& sequence, int32_t k);

// Computes keyframe k (keyframe_data.h, kept as RenderKeyframeData takes it) and writes its
// file into dir. A view that cannot be computed is refused (Invalid); memory short for it
// fails as a passing failure (Write).
FileResult ComputeKeyframe(const std::string& dir, const KeyframeSequence& sequence, int32_t k,
                           int threads, std::atomic<int32_t>* rowsDone, uint64_t* iterations,
                           KeptOrbits* kept = nullptr);
