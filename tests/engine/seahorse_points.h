#pragma once

// Two points of the seahorse valley to some 130 digits, which the deep tests and benches
// zoom into. A Misiurewicz point of preperiod 23 and period 5 (Newton's method on
// z(28) = z(23)): views around it look alike at every depth, and every pixel escapes.
inline constexpr const char* kMisiurewiczRe =
    "-0.747776129774989605996665907245303159465516204808391125576063390063612677111872387454"
    "8652435574060224701625752791358849580037196402";
inline constexpr const char* kMisiurewiczIm =
    "0.1134239515856236859409094200436107475095410534732865516765558528413673740422380435205"
    "679689569783434270934868319123956368372016761";

// The nucleus of the minibrot of lowest period within 10^-51.5 of that point (Newton's
// method on z(257) = 0), about 1e-103 wide: its orbit comes back close to 0 every 257 steps
// and never escapes.
inline constexpr const char* kMinibrotRe =
    "-0.747776129774989605996665907245303159465516204808390835901807322431307101790362866120"
    "9747997728135137317467101143777095307286533030";
inline constexpr const char* kMinibrotIm =
    "0.1134239515856236859409094200436107475095410534732862756655252299423441498547762783720"
    "764802322255120299731691668387006905442449101";
