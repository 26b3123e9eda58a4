// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/gfxColor.h>

#include <ts/exception.h>

#include "testSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

// Expected channel values. They are unsigned, so the wrapped results of negative components can be
// written out.
struct Channels {
    unsigned r, g, b, a;
};

// Compares the four channels and the truncated hue exactly, and saturation and value with a double
// tolerance. name labels any failure.
void expectColor(const OxGfxColor& c, Channels rgba, unsigned hue, double saturation, double value,
                 const std::string& name) {
    EXPECT_EQ(c.red(), rgba.r) << name;
    EXPECT_EQ(c.green(), rgba.g) << name;
    EXPECT_EQ(c.blue(), rgba.b) << name;
    EXPECT_EQ(c.alpha(), rgba.a) << name;
    EXPECT_EQ(c.hue(), hue) << name;
    EXPECT_DOUBLE_EQ(c.saturation(), saturation) << name;
    EXPECT_DOUBLE_EQ(c.value(), value) << name;
}

// The default constructor gives opaque black. Orange's green of 128 still reads as hue 30 because
// the hue is truncated.
TEST(GfxColor, NamedColoursCarryTheirHsvView) {
    struct Case { const char* name; const OxGfxColor& colour; Channels rgba; unsigned hue; double s, v; };
    const Case cases[] = {
        {"white", OxGfxColor::OxGfxWhite, {255, 255, 255, 255}, 0, 0, 1},
        {"black", OxGfxColor::OxGfxBlack, {0, 0, 0, 255}, 0, 0, 0},
        {"red", OxGfxColor::OxGfxRed, {255, 0, 0, 255}, 0, 1, 1},
        {"green", OxGfxColor::OxGfxGreen, {0, 255, 0, 255}, 120, 1, 1},
        {"blue", OxGfxColor::OxGfxBlue, {0, 0, 255, 255}, 240, 1, 1},
        {"yellow", OxGfxColor::OxGfxYellow, {255, 255, 0, 255}, 60, 1, 1},
        {"purple", OxGfxColor::OxGfxPurple, {255, 0, 255, 255}, 300, 1, 1},
        {"orange", OxGfxColor::OxGfxOrange, {255, 128, 0, 255}, 30, 1, 1},
        {"default", OxGfxColor(), {0, 0, 0, 255}, 0, 0, 0},
    };
    // Each named colour is checked straight from its constant, with no change applied.
    for (const Case& c : cases) expectColor(c.colour, c.rgba, c.hue, c.s, c.v, c.name);
}

// Each row starts from a colour, changes it, and reads the channels and HSV
// view that the conversions give (hue truncated, channels truncated).
TEST(GfxColor, Conversions) {
    // change is applied to a copy of start, and then the channels and the HSV view are read back.
    struct Case {
        const char* name;
        OxGfxColor start;
        std::function<void(OxGfxColor&)> change;
        Channels rgba;
        unsigned hue;
        double s, v;
    };
    // Example: orange's true hue is a little above 30, but it is stored as 30. setHue(30) then
    // recomputes green as 255 * 30 / 60 = 127.5, which truncates to 127. Likewise, red at value
    // 0.5 gives 255 * 0.5 = 127.5 and reads 127. A saturation of 2 gives 255 * (1 - 2) = -255 for
    // green and blue, which wraps to 2^32 - 255.
    const Case cases[] = {
        {"grey", OxGfxColor(128, 128, 128, 255), [](OxGfxColor&) {}, {128, 128, 128, 255}, 0, 0, 128 / 255.0},
        {"red at half value", OxGfxColor::OxGfxRed, [](OxGfxColor& c) { c.setValue(0.5); }, {127, 0, 0, 255}, 0, 1,
         0.5},
        {"red without saturation", OxGfxColor::OxGfxRed, [](OxGfxColor& c) { c.setSaturation(0); },
         {255, 255, 255, 255}, 0, 0, 1},
        {"hue 360 is hue 0", OxGfxColor::OxGfxGreen, [](OxGfxColor& c) { c.setHue(360); }, {255, 0, 0, 255}, 360, 1,
         1},
        {"hue 400 takes the last sextant", OxGfxColor(), [](OxGfxColor& c) { c.setHSV(400, 1, 1, 255); },
         {255, 0, 84, 255}, 400, 1, 1},
        {"orange loses a step", OxGfxColor::OxGfxOrange, [](OxGfxColor& c) { c.setHue(c.hue()); },
         {255, 127, 0, 255}, 30, 1, 1},
        {"sextant 1", OxGfxColor(), [](OxGfxColor& c) { c.setHSV(90, 1, 1, 7); }, {127, 255, 0, 7}, 90, 1, 1},
        {"sextant 2", OxGfxColor(), [](OxGfxColor& c) { c.setHSV(150, 1, 1, 255); }, {0, 255, 127, 255}, 150, 1, 1},
        {"sextant 3", OxGfxColor(), [](OxGfxColor& c) { c.setHSV(210, 1, 1, 255); }, {0, 127, 255, 255}, 210, 1, 1},
        {"sextant 4", OxGfxColor(), [](OxGfxColor& c) { c.setHSV(270, 1, 1, 255); }, {127, 0, 255, 255}, 270, 1, 1},
        {"red ties green", OxGfxColor(), [](OxGfxColor& c) { c.setRed(255), c.setGreen(255); }, {255, 255, 0, 255},
         60, 1, 1},
        {"green ties blue", OxGfxColor(0, 200, 200, 255), [](OxGfxColor&) {}, {0, 200, 200, 255}, 180, 1,
         200 / 255.0},
        {"negative hue wraps", OxGfxColor(255, 0, 100, 255), [](OxGfxColor&) {}, {255, 0, 100, 255}, 336, 1, 1},
        {"setBlue recomputes", OxGfxColor::OxGfxRed, [](OxGfxColor& c) { c.setBlue(255); }, {255, 0, 255, 255}, 300,
         1, 1},
        {"alpha leaves HSV", OxGfxColor::OxGfxBlue, [](OxGfxColor& c) { c.setAlpha(9); }, {0, 0, 255, 9}, 240, 1, 1},
        {"operator[] bypasses HSV", OxGfxColor::OxGfxRed, [](OxGfxColor& c) { c[1] = 255; }, {255, 255, 0, 255}, 0, 1,
         1},
        {"setGreen recomputes", OxGfxColor::OxGfxRed, [](OxGfxColor& c) { c.setGreen(255); }, {255, 255, 0, 255}, 60,
         1, 1},
        // Out of range, nothing clamped: negative components wrap modulo 2^32.
        {"saturation above 1", OxGfxColor(), [](OxGfxColor& c) { c.setHSV(0, 2, 1, 255); },
         {255, 4294967041u, 4294967041u, 255}, 0, 2, 1},
        {"value below 0 and grey", OxGfxColor(), [](OxGfxColor& c) { c.setHSV(0, 0, -1, 255); },
         {4294967041u, 4294967041u, 4294967041u, 255}, 0, 0, -1},
        {"value not a number", OxGfxColor(), [](OxGfxColor& c) { c.setHSV(0, 0, std::nan(""), 255); },
         {0, 0, 0, 255}, 0, 0, std::nan("")},
    };
    for (const Case& c : cases) {
        OxGfxColor colour = c.start;
        c.change(colour);
        // NaN never compares equal, so this row only checks that value is NaN and that red reads
        // 0.
        if (std::isnan(c.v)) {
            EXPECT_TRUE(std::isnan(colour.value())) << c.name;
            EXPECT_EQ(colour.red(), 0u) << c.name;
            continue;
        }
        expectColor(colour, c.rgba, c.hue, c.s, c.v, c.name);
    }
}

// Equality looks at the four channels alone. Stale HSV fields do not matter, but alpha does: d
// differs from red only in alpha.
TEST(GfxColor, EqualityComparesChannelsOnly) {
    OxGfxColor a = OxGfxColor::OxGfxRed;
    OxGfxColor b = OxGfxColor::OxGfxRed;
    b[1] = 255;
    b.setGreen(0);  // back to red, HSV recomputed
    EXPECT_TRUE(a == b);
    OxGfxColor c = OxGfxColor::OxGfxRed;
    // Writing through operator[] leaves the stored HSV as red's, so setSaturation(1) recomputes
    // pure red from it.
    c[0] = 255;  // same channels, HSV kept
    c.setSaturation(1);
    EXPECT_FALSE(a != c);
    OxGfxColor d(255, 0, 0, 254);
    EXPECT_TRUE(a != d);
}

// The seven fields are four channels and three HSV fields. The target gets yellow channels with
// red's hue 0, so the stale HSV is copied as it is and not recomputed.
TEST(GfxColor, AssignmentCopiesAllSevenFields) {
    OxGfxColor source = OxGfxColor::OxGfxRed;
    source[1] = 255;  // HSV no longer matches the channels
    OxGfxColor target;
    OxGfxColor result = (target = source);
    expectColor(target, {255, 255, 0, 255}, 0, 1, 1, "target");
    expectColor(result, {255, 255, 0, 255}, 0, 1, 1, "result");
    // Self-assignment keeps every field, the mismatched HSV included.
    assignToItself(target);
    expectColor(target, {255, 255, 0, 255}, 0, 1, 1, "self");
}

// Indices 0 to 3 give red, green, blue and alpha. Any other index throws from both the const and
// the non-const overload, and the colour is left unchanged.
TEST(GfxColor, IndexOutsideTheChannelsThrows) {
    OxGfxColor colour(1, 2, 3, 4);
    const OxGfxColor& constant = colour;
    for (int index = 0; index < 4; ++index) EXPECT_EQ(colour[index], unsigned(index + 1));
    for (int index : {4, -1}) {
        try {
            colour[index] = 9;
            ADD_FAILURE() << index;
        } catch (const OxException& e) {
            EXPECT_STREQ(e.what(), "OxException: Invalid index (should be 0..3)");
            EXPECT_STREQ(e.function(), "unsigned int& OxGfxColor::operator[](int)");
            EXPECT_STREQ(e.file(), "gfxColor.cpp");
            // The exception carries the throwing file, function and a positive line.
            EXPECT_GT(e.line(), 0);
        }
        try {
            (void)constant[index];
            ADD_FAILURE() << index;
        } catch (const OxException& e) {
            EXPECT_STREQ(e.what(), "OxException: Invalid index (should be 0..3)");
            EXPECT_STREQ(e.function(), "const unsigned int& OxGfxColor::operator[](int) const");
        }
    }
    EXPECT_EQ(colour, OxGfxColor(1, 2, 3, 4));
}

}  // namespace
