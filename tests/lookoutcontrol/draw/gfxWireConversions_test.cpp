// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/gfxWireConversions.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// NaN and the infinities show that each converter turns non-finite input into 0.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

TEST(GfxWireConversions, Integers) {
    struct Case { double value; int32_t int32; uint8_t byte; uint32_t unsignedValue; };
    // Every conversion truncates toward zero, so 50.9 gives 50 and -0.9 gives 0. The int32 result
    // saturates at its limits. The byte is the low 8 bits of that int32, so 256 gives 0 and -1
    // gives 255. The unsigned result is a saturated int64 cut to 32 bits, so 1e300 gives
    // 4294967295 and -1e300 gives 0.
    const Case cases[] = {
        {50.9, 50, 50, 50},
        {255.0, 255, 255, 255},
        {256.0, 256, 0, 256},
        {-1.0, -1, 255, 4294967295u},
        {-0.9, 0, 0, 0},
        {4294967296.0 + 7, 2147483647, 255, 7},  // int32 clamps; the channel wraps modulo 2^32
        {-1e10, -2147483647 - 1, 0, uint32_t(int64_t(-1e10))},
        {1e300, 2147483647, 255, uint32_t(std::numeric_limits<int64_t>::max())},
        {-1e300, -2147483647 - 1, 0, 0},
        {nan, 0, 0, 0},
        {inf, 0, 0, 0},
        {-inf, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OxGfxTruncToInt32(c.value), c.int32) << c.value;
        EXPECT_EQ(OxGfxWireByte(c.value), c.byte) << c.value;
        EXPECT_EQ(OxGfxTruncToUnsigned(c.value), c.unsignedValue) << c.value;
    }
}

TEST(GfxWireConversions, ScreenBytes) {
    struct Case { double coordinate; int byte; };
    const Case cases[] = {
        {0.5, 0}, {0.0, -100}, {1.0, 100}, {0.123, -75}, {1.2, -116}, {1.5, -56}, {0.75, 50}, {nan, 0}, {inf, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(int(OxGfxScreenByte(c.coordinate)), c.byte) << c.coordinate;
    // The point converts to a char pointer holding the x byte and then the y byte.
    OxGfxScreenPoint point(OxGfxVector2D(0.75, 0.0));
    const char* bytes = point;
    EXPECT_EQ(int(static_cast<signed char>(bytes[0])), 50);
    EXPECT_EQ(int(static_cast<signed char>(bytes[1])), -100);
}

TEST(GfxWireConversions, DoubledLengths) {
    // OxGfxDoubled multiplies every component by two; the 2D form also widens, with z 0.
    EXPECT_EQ(OxGfxDoubled(OxGfxVector2D(0.25, -1.5)), OxVector64(0.5, -3.0, 0.0));
    EXPECT_EQ(OxGfxDoubled(OxVector64(1, 2, 3)), OxVector64(2, 4, 6));
}

}  // namespace
