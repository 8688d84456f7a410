// Built with AVX2 enabled; only used where the processor has it.

#include <immintrin.h>

#include "core/text/VectorLoops.h"

namespace tarnwick {
namespace {

// The 256-bit operations the shared loops in VectorLoops.h are written over, with 32 byte lanes
// per block.
struct Avx2 {
    using Type = __m256i;
    static constexpr std::size_t kWidth = 32;
    static Type load(const char* at) {
        return _mm256_loadu_si256(reinterpret_cast<const Type*>(at));
    }
    static Type splat(unsigned char byte) { return _mm256_set1_epi8(static_cast<char>(byte)); }
    static Type bitOr(Type a, Type b) { return _mm256_or_si256(a, b); }
    static Type bitAnd(Type a, Type b) { return _mm256_and_si256(a, b); }
    static Type andNot(Type a, Type b) { return _mm256_andnot_si256(a, b); }
    static Type equal(Type a, Type b) { return _mm256_cmpeq_epi8(a, b); }
    // Gathers each lane's top bit; equal() sets all bits of a matching lane, so bit i is set
    // exactly when lane i matched.
    static std::uint32_t lanes(Type a) {
        return static_cast<std::uint32_t>(_mm256_movemask_epi8(a));
    }
    static Type zero() { return _mm256_setzero_si256(); }
    static Type subtract(Type a, Type b) { return _mm256_sub_epi8(a, b); }
    // The sums of absolute differences against zero add each eight bytes into a 64-bit lane; the
    // four lanes together give the total of all 32 bytes.
    static std::size_t sumBytes(Type a) {
        const Type sums = _mm256_sad_epu8(a, zero());
        return static_cast<std::size_t>(
            _mm256_extract_epi64(sums, 0) + _mm256_extract_epi64(sums, 1) +
            _mm256_extract_epi64(sums, 2) + _mm256_extract_epi64(sums, 3));
    }
};

}  // namespace

// Instantiated here so that the AVX2 code stays in this file, and called only after the processor
// reports AVX2.
VectorKernels avx2Kernels() {
    return loops::kernelsFor<Avx2>();
}

}  // namespace tarnwick
