// What the processor offers beyond the baseline the libraries are built for, asked once when a
// library is loaded, so that the hottest loops can take wider instructions where they exist.
#pragma once

#if defined(__x86_64__) || defined(__i386__)
#define QM_CONV_X86 1
#else
#define QM_CONV_X86 0
#endif

namespace qm::conv {

#if QM_CONV_X86
// AVX2: 32-byte registers and gathers.
inline const bool kHasAvx2 = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}();
// SSSE3: the byte shuffle.
inline const bool kHasSsse3 = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("ssse3") != 0;
}();
#else
inline constexpr bool kHasAvx2 = false;
inline constexpr bool kHasSsse3 = false;
#endif

}  // namespace qm::conv
