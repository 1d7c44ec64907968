#pragma once
// Whether the test runs under a sanitizer that brings its own heap and
// address-space layout: limits on the address space (RLIMIT_AS) and the C
// library's heap settings do not apply there.

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kSanitizerOwnsTheHeap = true;
#else
inline constexpr bool kSanitizerOwnsTheHeap = false;
#endif
