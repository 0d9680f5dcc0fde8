// The row kernels (and the perturbation lanes) compiled for AVX2, four doubles per vector. Only the
// loops are compiled for AVX2 (with the data's templates, which only they use with vectors of this
// width): everything else they include comes before the target pragma, and the tables are constant
// data, so no code of this file runs on a processor without AVX2 unless asked to.
#include <immintrin.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

#include "fractal_params.h"
#include "kernel_step.h"
#include "perturbation.h"
#include "perturbation_pass.h"
#include "pixel_data.h"
#include "row_kernels.h"

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

#include "data_row_loop.h"
#include "perturbation_lanes.h"
#include "row_kernel_loop.h"

namespace {

struct Avx2Lanes {
    using V = double __attribute__((vector_size(32)));
    static constexpr int kWidth = 4;
    // Vectors in flight by degree, measured best: enough to hide the latency of a step,
    // few enough for the registers.
    static constexpr int Vectors(int p) {
        constexpr int vectors[] = {0, 5, 6, 4, 4, 4, 3, 3, 3, 3, 3};
        return vectors[p];
    }
    static constexpr int BlockVectors(int) { return 3; }
    static V Broadcast(double x) { return V{x, x, x, x}; }
    static V Load(const double* p) {
        V v;
        __builtin_memcpy(&v, p, sizeof v);
        return v;
    }
    static void Store(double* p, V v) { __builtin_memcpy(p, &v, sizeof v); }
    static V Sqrt(V v) { return V(_mm256_sqrt_pd(v)); }
    using Mask = __m256d;
    static Mask Escaped(V v) { return _mm256_cmp_pd(v, Broadcast(4.0), _CMP_GE_OQ); }
    static Mask NotBelow4(V v) { return NotBelow(v, Broadcast(4.0)); }
    static Mask NotBelow(V a, V b) { return _mm256_cmp_pd(a, b, _CMP_NLT_UQ); }
    static Mask SameBits(V a, V b) {
        return _mm256_castsi256_pd(
            _mm256_cmpeq_epi64(_mm256_castpd_si256(a), _mm256_castpd_si256(b)));
    }
    static Mask All() { return Mask(Broadcast(0.0) == Broadcast(0.0)); }
    static Mask And(Mask a, Mask b) { return _mm256_and_pd(a, b); }
    static Mask AndNot(Mask a, Mask b) { return _mm256_andnot_pd(a, b); }
    static Mask Or(Mask a, Mask b) { return _mm256_or_pd(a, b); }
    static unsigned Bits(Mask m) { return unsigned(_mm256_movemask_pd(m)); }
};

}  // namespace

constinit const RowKernelTable kAvx2RowKernels =
    row_kernel_loop::MakeTable<Avx2Lanes>(std::make_integer_sequence<int, 10>());

constinit const RowDataKernelTable kAvx2RowDataKernels =
    data_row_loop::MakeDataTable<Avx2Lanes>(std::make_integer_sequence<int, 10>());

constinit const PerturbationLanesTable kAvx2PerturbationLanes =
    perturbation::MakeLanesTable<Avx2Lanes>(std::make_integer_sequence<int, 10>());

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
