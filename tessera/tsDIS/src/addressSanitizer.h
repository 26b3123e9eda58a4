#ifndef TSDIS_ADDRESSSANITIZER_H
#define TSDIS_ADDRESSSANITIZER_H

// True in a build under the address sanitizer. Memory that the receive path
// reuses from one message to the next is then taken fresh for each, so that
// the sanitizer sees every read past a message and every use after its end.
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

#endif
