/*
 * Supplies the two-lane SSE2 operations from which the loop templates build their kernel tables,
 * and chooses at run time between those tables and the AVX2 ones. The row and data lookups turn an
 * exponent, a kind and an instruction set into a function pointer. They check neither the
 * exponent's range nor the processor, so a caller settles both first, for instance with
 * BestVectorIsa.
 */
#include "row_kernels.h"

#include <emmintrin.h>

#include "data_row_loop.h"
#include "perturbation_lanes.h"
#include "row_kernel_loop.h"

namespace {

// The baseline of every x86-64 processor: two doubles per vector.
struct Sse2Lanes {
    using V = double __attribute__((vector_size(16)));
    static constexpr int kWidth = 2;
    // Vectors in flight by degree, measured best: enough to hide the latency of a step,
    // few enough for the registers.
    static constexpr int Vectors(int p) {
        // Indexed by the degree itself, so entry 0 only fills the place before degree 1.
        constexpr int vectors[] = {0, 6, 6, 5, 4, 5, 4, 3, 3, 3, 3};
        return vectors[p];
    }
    static constexpr int BlockVectors(int) { return 4; }
    static V Broadcast(double x) { return V{x, x}; }
    static V Load(const double* p) {
        V v;
        __builtin_memcpy(&v, p, sizeof v);
        return v;
    }
    static void Store(double* p, V v) { __builtin_memcpy(p, &v, sizeof v); }
    static V Sqrt(V v) { return V(_mm_sqrt_pd(v)); }
    using Mask = __m128d;
    static Mask Escaped(V v) { return _mm_cmpge_pd(v, Broadcast(4.0)); }
    static Mask NotBelow4(V v) { return NotBelow(v, Broadcast(4.0)); }
    // Not-less-than also holds when an operand is NaN, whereas the >= of Escaped is false there.
    static Mask NotBelow(V a, V b) { return _mm_cmpnlt_pd(a, b); }
    // SSE2 compares 32-bit halves only: both halves of a lane must match.
    static Mask SameBits(V a, V b) {
        // The shuffle swaps the halves within each lane. If only the low halves match, ones meet
        // zeros in both positions and the whole lane becomes zero. Comparing bits also tells 0.0
        // from -0.0 and lets identical NaNs match.
        const __m128i halves = _mm_cmpeq_epi32(_mm_castpd_si128(a), _mm_castpd_si128(b));
        return _mm_castsi128_pd(
            _mm_and_si128(halves, _mm_shuffle_epi32(halves, _MM_SHUFFLE(2, 3, 0, 1))));
    }
    static Mask All() { return Mask(Broadcast(0.0) == Broadcast(0.0)); }
    static Mask And(Mask a, Mask b) { return _mm_and_pd(a, b); }
    // The complement applies to the first operand: the result is b where a is clear.
    static Mask AndNot(Mask a, Mask b) { return _mm_andnot_pd(a, b); }
    static Mask Or(Mask a, Mask b) { return _mm_or_pd(a, b); }
    // Lane 0 gives bit 0, so a mask set only in the upper lane gives 2.
    static unsigned Bits(Mask m) { return unsigned(_mm_movemask_pd(m)); }
};

}  // namespace

constinit const RowKernelTable kSse2RowKernels =
    row_kernel_loop::MakeTable<Sse2Lanes>(std::make_integer_sequence<int, 10>());

constinit const RowDataKernelTable kSse2RowDataKernels =
    data_row_loop::MakeDataTable<Sse2Lanes>(std::make_integer_sequence<int, 10>());

constinit const PerturbationLanesTable kSse2PerturbationLanes =
    perturbation::MakeLanesTable<Sse2Lanes>(std::make_integer_sequence<int, 10>());

bool IsaSupported(VectorIsa isa) {
    switch (isa) {
        case VectorIsa::kSse2:
            return true;
        case VectorIsa::kAvx2:
            return __builtin_cpu_supports("avx2");
    }
    return false;
}

VectorIsa BestVectorIsa() {
    static const VectorIsa best =
        IsaSupported(VectorIsa::kAvx2) ? VectorIsa::kAvx2 : VectorIsa::kSse2;
    return best;
}

RowKernel RowKernelFor(uint32_t exponent, bool julia, VectorIsa isa) {
    const RowKernelTable& table = isa == VectorIsa::kAvx2 ? kAvx2RowKernels : kSse2RowKernels;
    // Exponent 1 is row 0 and exponent 10 row 9; an exponent of 0 would wrap to a huge index.
    return table[exponent - 1][julia];
}

RowDataKernel RowDataKernelFor(uint32_t exponent, bool julia, VectorIsa isa) {
    const RowDataKernelTable& table =
        isa == VectorIsa::kAvx2 ? kAvx2RowDataKernels : kSse2RowDataKernels;
    return table[exponent - 1][julia];
}
