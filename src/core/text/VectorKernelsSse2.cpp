/*
 * Picks the scan kernels once per process: the AVX2 set when it is built in and the processor
 * reports AVX2, otherwise the SSE2 set, or the byte-at-a-time loops where the compiler does not
 * target SSE2. The first call of vectorKernels() makes the choice, and every later call returns
 * the same table.
 */
#include "core/text/VectorLoops.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace tarnwick {

#ifdef TARNWICK_HAVE_AVX2
VectorKernels avx2Kernels();
#endif

namespace {

#ifdef __SSE2__
// The 16-byte counterpart of the AVX2 operations, used wherever the build targets SSE2.
struct Sse2 {
    using Type = __m128i;
    static constexpr std::size_t kWidth = 16;
    static Type load(const char* at) { return _mm_loadu_si128(reinterpret_cast<const Type*>(at)); }
    static Type splat(unsigned char byte) { return _mm_set1_epi8(static_cast<char>(byte)); }
    static Type bitOr(Type a, Type b) { return _mm_or_si128(a, b); }
    static Type bitAnd(Type a, Type b) { return _mm_and_si128(a, b); }
    static Type andNot(Type a, Type b) { return _mm_andnot_si128(a, b); }
    static Type equal(Type a, Type b) { return _mm_cmpeq_epi8(a, b); }
    static std::uint32_t lanes(Type a) { return static_cast<std::uint32_t>(_mm_movemask_epi8(a)); }
    static Type zero() { return _mm_setzero_si128(); }
    static Type subtract(Type a, Type b) { return _mm_sub_epi8(a, b); }
    // The sums of absolute differences leave two 64-bit partial sums, of the low and the high
    // eight bytes; the high one is moved down to be read.
    static std::size_t sumBytes(Type a) {
        const Type sums = _mm_sad_epu8(a, zero());
        return static_cast<std::size_t>(_mm_cvtsi128_si64(sums) +
                                        _mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
    }
};
using Widest = Sse2;
#else
using Widest = loops::Bytewise;
#endif

VectorKernels chooseKernels() {
#ifdef TARNWICK_HAVE_AVX2
    if (__builtin_cpu_supports("avx2")) {
        return avx2Kernels();
    }
#endif
    return loops::kernelsFor<Widest>();
}

}  // namespace

const VectorKernels& vectorKernels() {
    // A function-local static, so the choice is made once and its initialisation is thread-safe.
    static const VectorKernels kernels = chooseKernels();
    return kernels;
}

}  // namespace tarnwick
