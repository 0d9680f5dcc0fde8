#pragma once

#include <functional>
#include <optional>

#include "cx_mp.h"
#include "floatexp.h"

// Newton's method in the plane of parameters: from start, in the bits that hold a point to
// 64 bits below tolerance, each next point is c - step(c), until a step is smaller than
// tolerance (then, as the steps shrink quadratically, the root is nearer still). Nothing when
// the steps go further than reach from start or leave the plane (|c| > 4, where the set has
// no point), lose their way (a step that is no number) or have not settled after 64 steps:
// each step iterates a whole orbit, so a search that wanders ends soon.
using NewtonStep = std::function<void(MpArithmetic& arithmetic, const CxMp& c, CxMp& step)>;
std::optional<CxMp> SettleByNewton(const CxMp& start, FloatExp reach, FloatExp tolerance,
                                   const NewtonStep& step);
