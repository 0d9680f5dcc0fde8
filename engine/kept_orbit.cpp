#include "kept_orbit.h"

namespace {

KeptOrbitStatistics g_statistics;

bool Same(const FloatExp& a, const FloatExp& b) {
    return a.Mantissa() == b.Mantissa() && a.Exponent() == b.Exponent();
}

// The same number, down to the sign of a zero, which an orbit's first point keeps.
bool Same(const MpReal& a, const MpReal& b) {
    return a == b && mpfr_signbit(a.get()) == mpfr_signbit(b.get());
}

// Makes table for dcMax, unless it is the one madeFor holds (same): anew, or from the one
// made for another dcMax of the same orbit.
template <typename T>
void PrepareTable(BlaTable<T>& table, std::optional<T>& madeFor, T dcMax, bool same,
                  const OrbitRequest& request, const std::vector<CxD>& orbit) {
    if (same)
        return;
    if (madeFor) {
        table.SetDcMax(orbit, request.exponent, request.julia, dcMax);
        g_statistics.tablesRebound.fetch_add(1, std::memory_order_relaxed);
    } else {
        table = BlaTable<T>(orbit, request.exponent, request.julia, dcMax);
        g_statistics.tablesMade.fetch_add(1, std::memory_order_relaxed);
    }
    madeFor = dcMax;
}

}  // namespace

size_t KeptOrbit::PointsServed(const OrbitRequest& r) const {
    const bool same = m_complete && m_exponent == r.exponent && m_maxIter == r.maxIter &&
                      m_julia == r.julia && Same(m_startRe, r.startRe) &&
                      Same(m_startIm, r.startIm) && Same(m_cRe, r.cRe) && Same(m_cIm, r.cIm);
    return same ? ReferencePointsServed(m_orbit.points, r.exponent, r.maxIter, r.bits, r.spread,
                                        r.mostPoints)
                : 0;
}

bool KeptOrbit::Prepare(const OrbitRequest& r, const std::atomic<bool>& stop) {
    if (const size_t points = PointsServed(r); points > 0) {
        g_statistics.orbitsKept.fetch_add(1, std::memory_order_relaxed);
        OrbitPoints& kept = m_orbit.points;
        if (points < kept.z.size()) {
            // These pixels end the orbit sooner: its first points are theirs, with tables of
            // their own.
            kept.z.resize(points);
            kept.excess.resize(points);
            kept.low.resize(points);
            ForgetTables();
            g_statistics.orbitsShortened.fetch_add(1, std::memory_order_relaxed);
        }
    } else {
        // What the orbit held goes first, so that memory never holds two.
        m_complete = false;
        m_orbit.points = OrbitPoints();
        ForgetTables();
        if (!ComputeReferenceOrbit(r.startRe, r.startIm, r.cRe, r.cIm, r.exponent, r.maxIter,
                                   r.bits, r.spread, stop, m_orbit.points, r.mostPoints)) {
            m_orbit = ReferenceOrbit();
            return false;
        }
        g_statistics.orbitsComputed.fetch_add(1, std::memory_order_relaxed);
        m_complete = true;
        m_startRe = r.startRe, m_startIm = r.startIm, m_cRe = r.cRe, m_cIm = r.cIm;
        m_exponent = r.exponent, m_maxIter = r.maxIter, m_julia = r.julia;
    }
    PrepareTables(r);
    return true;
}

void KeptOrbit::ForgetTables() {
    m_orbit.bla = BlaTable<double>();
    m_orbit.blaScaled = BlaTable<FloatExp>();
    m_blaFor.reset();
    m_scaledFor.reset();
}

void KeptOrbit::PrepareTables(const OrbitRequest& r) {
    if (!r.approximation)
        return;
    const std::vector<CxD>& z = m_orbit.points.z;
    const double dcMax = r.dcMax.ToDouble();
    PrepareTable(m_orbit.bla, m_blaFor, dcMax, m_blaFor && *m_blaFor == dcMax, r, z);
    if (r.scaled) {
        PrepareTable(m_orbit.blaScaled, m_scaledFor, r.dcMax,
                     m_scaledFor && Same(*m_scaledFor, r.dcMax), r, z);
    } else {
        m_orbit.blaScaled = BlaTable<FloatExp>();
        m_scaledFor.reset();
    }
}

const KeptOrbitStatistics& KeptOrbitsSoFar() {
    return g_statistics;
}
