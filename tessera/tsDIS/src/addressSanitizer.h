// SPDX-License-Identifier: MIT
#ifndef TSDIS_ADDRESSSANITIZER_H
#define TSDIS_ADDRESSSANITIZER_H

#include <sanitizer/asan_interface.h>

#include <cstddef>

// True in a build under the address sanitizer. Memory that the receive path
// reuses from one message to the next (recycled message blocks, the
// connection's message storage) is then poisoned while nothing uses it, so
// that the sanitizer sees a use of a message after its end, and a read past
// its bytes, on the paths that every program runs.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool OxAddressSanitizerBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool OxAddressSanitizerBuild = true;
#else
constexpr bool OxAddressSanitizerBuild = false;
#endif
#else
constexpr bool OxAddressSanitizerBuild = false;
#endif

// True when the build asks for the plain heap (the CMake option
// LOOKOUT_PLAIN_HEAP): nothing is reused, each message and its bytes are
// taken fresh, so that the sanitizer also sees a use of a message after
// its memory has gone to the next one.
#if defined(LOOKOUT_PLAIN_HEAP)
constexpr bool OxPlainHeapBuild = true;
#else
constexpr bool OxPlainHeapBuild = false;
#endif

// Marks memory that nothing may use until it is opened again; both do
// nothing outside the address sanitizer.
inline void OxPoison(const void* memory, std::size_t size) {
    ASAN_POISON_MEMORY_REGION(memory, size);
}
inline void OxUnpoison(const void* memory, std::size_t size) {
    ASAN_UNPOISON_MEMORY_REGION(memory, size);
}

#endif
