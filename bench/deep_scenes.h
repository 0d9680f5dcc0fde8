#pragma once

// The scenes of the deep bench (deep_bench.cpp), which the tests of the perturbation lanes
// also compute, smaller.

#include <cstdint>
#include <vector>

#include "deep_view.h"

namespace deep_scenes {

// A Misiurewicz point of preperiod 23 and period 5 (Newton's method on z(28) = z(23)).
constexpr const char* kMisiurewiczRe =
    "-0.747776129774989605996665907245303159465516204808391125576063390063612677111872387454"
    "8652435574060224701625752791358849580037196402";
constexpr const char* kMisiurewiczIm =
    "0.1134239515856236859409094200436107475095410534732865516765558528413673740422380435205"
    "679689569783434270934868319123956368372016761";

// The nucleus of the minibrot of lowest period within 10^-51.5 of that point (Newton's
// method on z(257) = 0).
constexpr const char* kMinibrotRe =
    "-0.747776129774989605996665907245303159465516204808390835901807322431307101790362866120"
    "9747997728135137317467101143777095307286533030";
constexpr const char* kMinibrotIm =
    "0.1134239515856236859409094200436107475095410534732862756655252299423441498547762783720"
    "764802322255120299731691668387006905442449101";

// The nucleus of the minibrot of period 725 near that point, which about fills a view 5e-303 wide.
constexpr const char* kDeepMinibrotRe =
    "-7.47776129774989605996665907245303159465516204808391125576063390063612677111872387454"
    "86524355740602247016257527913588495800371964020964306272726527304154936137316221076872"
    "28829177364974948064218049495069421867910207643152646392009276427104988814694612084399"
    "75196621062885897825696514440251650565335034568895203775780780194707656467952900399387"
    "45227627551769e-01";
constexpr const char* kDeepMinibrotIm =
    "1.134239515856236859409094200436107475095410534732865516765558528413673740422380435205"
    "67968956978343427093486831912395636837201676071057627880122837935519061205363099154568"
    "28501497709142686781200445175857835286540577227410692697786931292579034312919027119728"
    "51924829815737174372145183055121021840425029626070316799809742947056492514740360040746"
    "7189835022146e-01";

struct Scene {
    const char* name;
    bool julia;  // with the constant i
    const char* re;
    const char* im;
    FloatExp width;
    uint32_t maxIter;
    int32_t side;
};

// The two large scenes first, 1000 x 1000, then the small ones.
inline std::vector<Scene> All() {
    return {
        {"Misiurewicz point", false, kMisiurewiczRe, kMisiurewiczIm, FloatExp(1e-100), 50000, 1000},
        {"minibrot", false, kMinibrotRe, kMinibrotIm, FloatExp(1e-100), 50000, 1000},
        {"seahorse filaments 1e-30", false, "-0.743643887037158704752191506114774",
         "0.131825904205311970493132056385139", FloatExp::Exp2(-99.66), 50000, 200},
        {"interior at 0, 1e-300", false, "0", "0", FloatExp::Exp2(-996.58), 20000, 100},
        {"minibrot 5e-303", false, kDeepMinibrotRe, kDeepMinibrotIm, FloatExp::Exp2(-1004.22),
         200000, 100},
        {"limit 10,000,000", false, kMinibrotRe, kMinibrotIm, FloatExp::Exp2(-332.19), 10000000, 8},
        {"Julia set of i at i, 1e-100", true, "0", "1", FloatExp::Exp2(-332.19), 20000, 200},
    };
}

// The scene's view, `side` pixels square; false when its numbers do not parse.
inline bool ViewOf(const Scene& s, int32_t side, DeepView& view) {
    view = DeepView{};
    view.width = view.height = side;
    view.isJulia = s.julia;
    view.extent = s.width;
    view.maxIter = s.maxIter;
    FitPrecision(view);
    return view.centreRe.Parse(s.re) && view.centreIm.Parse(s.im) && view.juliaIm.Parse("1");
}

}  // namespace deep_scenes
