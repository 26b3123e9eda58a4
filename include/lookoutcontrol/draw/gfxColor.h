// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_GFXCOLOR_H
#define LOOKOUTCONTROL_GFXCOLOR_H

#include <cstdint>

// An RGBA colour with a hue, saturation and value view kept in step with
// the channels. Nothing is clamped. Records carry the low eight bits of
// red, green, blue and alpha; the HSV view never leaves the application.
class OxGfxColor {
public:
    // Opaque black.
    constexpr OxGfxColor() : OxGfxColor(0, 0, 0, 255) {}
    constexpr OxGfxColor(unsigned int red, unsigned int green, unsigned int blue, unsigned int alpha)
        : myRed(red), myGreen(green), myBlue(blue), myAlpha(alpha) {
        takeHsvFromRgb();
    }
    OxGfxColor(const OxGfxColor& other) = default;
    // Copies all seven fields and answers a copy of the colour.
    OxGfxColor operator=(const OxGfxColor& other);

    unsigned int red() const { return myRed; }
    unsigned int green() const { return myGreen; }
    unsigned int blue() const { return myBlue; }
    unsigned int alpha() const { return myAlpha; }
    unsigned int hue() const { return myHue; }
    double saturation() const { return mySaturation; }
    double value() const { return myValue; }

    // The channel setters recompute the HSV view, the HSV setters the
    // channels; alpha is in neither.
    void setRed(unsigned int red);
    void setGreen(unsigned int green);
    void setBlue(unsigned int blue);
    void setAlpha(unsigned int alpha) { myAlpha = alpha; }
    void setHue(unsigned int hue);
    void setSaturation(double saturation);
    void setValue(double value);
    void setHSV(unsigned int hue, double saturation, double value, unsigned int alpha);

    // 0 red, 1 green, 2 blue, 3 alpha; any other index throws an
    // OxException. A write through the reference leaves the HSV view as it was.
    const unsigned int& operator[](int index) const;
    unsigned int& operator[](int index);

    // Compares the four channels only.
    bool operator==(const OxGfxColor& other) const;
    bool operator!=(const OxGfxColor& other) const { return !(*this == other); }

    static const OxGfxColor OxGfxWhite;
    static const OxGfxColor OxGfxBlack;
    static const OxGfxColor OxGfxRed;
    static const OxGfxColor OxGfxGreen;
    static const OxGfxColor OxGfxBlue;
    static const OxGfxColor OxGfxYellow;
    static const OxGfxColor OxGfxPurple;
    static const OxGfxColor OxGfxOrange;

private:
    // Constant-evaluated for the named colours, so they are ready before
    // any other static object of the program uses them.
    constexpr void takeHsvFromRgb() {
        const double r = myRed / 255.0, g = myGreen / 255.0, b = myBlue / 255.0;
        const double max = r > g ? (r > b ? r : b) : (g > b ? g : b);
        const double min = r < g ? (r < b ? r : b) : (g < b ? g : b);
        const double delta = max - min;
        myValue = max;
        if (delta == 0.0) {
            mySaturation = 0.0;
            myHue = 0;
            return;
        }
        mySaturation = delta / max;
        double h = r == max ? (g - b) / delta : g == max ? 2.0 + (b - r) / delta : 4.0 + (r - g) / delta;
        h *= 60.0;
        if (h < 0.0) h += 360.0;
        myHue = static_cast<unsigned int>(h);  // 0 <= h < 360
    }
    void takeRgbFromHsv();
    // The channel of operator[]'s index, or null.
    static unsigned int OxGfxColor::*channelAt(int index);

    unsigned int myRed;
    unsigned int myGreen;
    unsigned int myBlue;
    unsigned int myAlpha;
    unsigned int myHue = 0;
    double mySaturation = 0.0;
    double myValue = 0.0;
};

#endif
