#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "perturbation.h"

// What a reference orbit is computed from (ComputeReferenceOrbit's arguments) and the tables
// the pixels need of it (BlaTable's): none without the approximation, the FloatExp table
// besides the one in doubles when the differences are scaled.
struct OrbitRequest {
    const MpReal& startRe;
    const MpReal& startIm;
    const MpReal& cRe;
    const MpReal& cIm;
    uint32_t exponent = 2;
    uint32_t maxIter = 1;
    mpfr_prec_t bits = 64;
    OrbitSpread spread;
    size_t mostPoints = SIZE_MAX;
    bool julia = false;
    bool approximation = true;
    bool scaled = false;
    FloatExp dcMax;
};

// A reference orbit with its tables, kept with what they were computed from, so that the
// next deep view around the same point (the keyframes of a zoom out share their centre)
// takes what still serves it instead of computing it again: the orbit, or its first points,
// where ReferencePointsServed says the computation would give them again, the tables with
// their radii worked out again for another spread of pixels. Either way the orbit and tables
// are exactly those a computation from nothing gives.
class KeptOrbit {
  public:
    // The orbit and tables of request, kept or computed; false when stop cut the orbit short
    // (nothing is kept then).
    bool Prepare(const OrbitRequest& request, const std::atomic<bool>& stop);
    const ReferenceOrbit& Orbit() const { return m_orbit; }

  private:
    // How many of the kept orbit's first points serve request (ReferencePointsServed), 0 for
    // none.
    size_t PointsServed(const OrbitRequest& request) const;
    void PrepareTables(const OrbitRequest& request);
    void ForgetTables();

    bool m_complete = false;
    MpReal m_startRe, m_startIm, m_cRe, m_cIm;
    uint32_t m_exponent = 0;
    uint32_t m_maxIter = 0;
    bool m_julia = false;
    ReferenceOrbit m_orbit;
    // The dcMax the tables were made for, when they are made.
    std::optional<double> m_blaFor;
    std::optional<FloatExp> m_scaledFor;
};

// The orbits of a deep view's rows (DeepRows), which one view at a time may leave for the
// next.
struct KeptOrbits {
    KeptOrbit primary;
    KeptOrbit critical;  // Julia sets' orbit of 0
};

// Orbits computed and orbits kept (some shortened), and tables made and tables whose radii were
// worked out again, since the process started: statistics, which tell whether a view took what the
// one before left.
struct KeptOrbitStatistics {
    std::atomic<uint64_t> orbitsComputed{0};
    std::atomic<uint64_t> orbitsKept{0};
    std::atomic<uint64_t> orbitsShortened{0};  // of those kept, cut to their first points
    std::atomic<uint64_t> tablesMade{0};
    std::atomic<uint64_t> tablesRebound{0};
};
const KeptOrbitStatistics& KeptOrbitsSoFar();
