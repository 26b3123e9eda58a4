// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/gfxWireConversions.h>

#include <cmath>
#include <limits>

// NaN and infinities give 0. Finite values are truncated toward zero and clamped, so -2.7 gives -2
// and 1e10 gives the int32 maximum.
int32_t OxGfxTruncToInt32(double value) {
    if (!std::isfinite(value)) return 0;
    const double whole = std::trunc(value);
    if (whole <= double(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (whole >= double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return int32_t(whole);
}

// Keeps the low byte of the truncated value: 300.5 gives 44, and -1 gives 255.
uint8_t OxGfxWireByte(double value) { return uint8_t(uint32_t(OxGfxTruncToInt32(value)) & 0xFFu); }

uint32_t OxGfxTruncToUnsigned(double value) {
    if (!std::isfinite(value)) return 0;
    const double whole = std::trunc(value);
    // 2^63 is exact in a double; the int64 range ends one below it.
    constexpr double int64Limit = 9223372036854775808.0;
    int64_t integer;
    // The value is clamped to the int64 range so the conversion is defined, and the low 32 bits
    // are then kept. -1.0 gives 0xFFFFFFFF, and 4294967296.0 gives 0.
    if (whole >= int64Limit) integer = std::numeric_limits<int64_t>::max();
    else if (whole < -int64Limit) integer = std::numeric_limits<int64_t>::min();
    else integer = int64_t(whole);
    return uint32_t(uint64_t(integer));
}

signed char OxGfxScreenByte(double coordinate) {
    // Maps 0 to -100, 0.5 to 0 and 1 to 100. The resulting low byte is then read as signed.
    return static_cast<signed char>(OxGfxWireByte(200.0 * coordinate - 100.0));
}

// Doubles each component; a 2D size gets a z of 0.
OxVector64 OxGfxDoubled(const OxGfxVector2D& size) { return OxVector64(2.0 * size.x(), 2.0 * size.y(), 0.0); }

OxVector64 OxGfxDoubled(const OxVector64& size) {
    return OxVector64(2.0 * size.x(), 2.0 * size.y(), 2.0 * size.z());
}
