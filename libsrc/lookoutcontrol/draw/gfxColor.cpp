// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/gfxColor.h>

#include <lookoutcontrol/draw/gfxWireConversions.h>

#include <ts/exception.h>

#include <cmath>

// Shared constants, each fully opaque with alpha 255. Their HSV fields come from whatever the
// four-channel constructor sets.
const OxGfxColor OxGfxColor::OxGfxWhite(255, 255, 255, 255);
const OxGfxColor OxGfxColor::OxGfxBlack(0, 0, 0, 255);
const OxGfxColor OxGfxColor::OxGfxRed(255, 0, 0, 255);
const OxGfxColor OxGfxColor::OxGfxGreen(0, 255, 0, 255);
const OxGfxColor OxGfxColor::OxGfxBlue(0, 0, 255, 255);
const OxGfxColor OxGfxColor::OxGfxYellow(255, 255, 0, 255);
const OxGfxColor OxGfxColor::OxGfxPurple(255, 0, 255, 255);
const OxGfxColor OxGfxColor::OxGfxOrange(255, 128, 0, 255);

// Copies all seven fields, so the HSV stays in step with the RGB. Self-assignment is skipped. The
// result is returned by value.
OxGfxColor OxGfxColor::operator=(const OxGfxColor& other) {
    if (this != &other) {
        myRed = other.myRed;
        myGreen = other.myGreen;
        myBlue = other.myBlue;
        myAlpha = other.myAlpha;
        myHue = other.myHue;
        mySaturation = other.mySaturation;
        myValue = other.myValue;
    }
    return *this;
}

// Each RGB setter recomputes the HSV through takeHsvFromRgb, and each HSV setter recomputes the
// RGB, so the two views agree after any single change.
void OxGfxColor::setRed(unsigned int red) {
    myRed = red;
    takeHsvFromRgb();
}

void OxGfxColor::setGreen(unsigned int green) {
    myGreen = green;
    takeHsvFromRgb();
}

void OxGfxColor::setBlue(unsigned int blue) {
    myBlue = blue;
    takeHsvFromRgb();
}

void OxGfxColor::setHue(unsigned int hue) {
    myHue = hue;
    takeRgbFromHsv();
}

void OxGfxColor::setSaturation(double saturation) {
    mySaturation = saturation;
    takeRgbFromHsv();
}

void OxGfxColor::setValue(double value) {
    myValue = value;
    takeRgbFromHsv();
}

// Sets all three HSV parts and the alpha first, then converts once.
void OxGfxColor::setHSV(unsigned int hue, double saturation, double value, unsigned int alpha) {
    myHue = hue;
    mySaturation = saturation;
    myValue = value;
    myAlpha = alpha;
    takeRgbFromHsv();
}

// Channels outside 0 to 255 (a saturation or value outside 0 to 1) are kept
// as the truncation gives them, modulo 2^32 below zero.
void OxGfxColor::takeRgbFromHsv() {
    // Zero saturation gives a grey, with hue ignored. For example, a value of 0.5 gives 127 on
    // every channel.
    if (mySaturation == 0.0) {
        myRed = myGreen = myBlue = OxGfxTruncToUnsigned(myValue * 255.0);
        return;
    }
    // A hue of 360 wraps to 0. As an example, hue 90 with saturation 1 and value 1 gives h = 1.5,
    // sextant 1 and f = 0.5, so p = 0 and q = t = 0.5. Case 1 then yields 127, 255, 0, since 127.5
    // is truncated.
    const double h = (myHue == 360 ? 0.0 : double(myHue)) / 60.0;
    const int sextant = int(std::floor(h));
    const double f = h - sextant;
    const double v = myValue;
    const double p = v * (1.0 - mySaturation);
    const double q = v * (1.0 - mySaturation * f);
    const double t = v * (1.0 - mySaturation * (1.0 - f));
    double r, g, b;
    switch (sextant) {
    case 0: r = v; g = t; b = p; break;
    case 1: r = q; g = v; b = p; break;
    case 2: r = p; g = v; b = t; break;
    case 3: r = p; g = q; b = v; break;
    case 4: r = t; g = p; b = v; break;
    default: r = v; g = p; b = q; break;  // 300 degrees and up, beyond 360 too
    }
    myRed = OxGfxTruncToUnsigned(r * 255.0);
    myGreen = OxGfxTruncToUnsigned(g * 255.0);
    myBlue = OxGfxTruncToUnsigned(b * 255.0);
}

// Maps the channel indexes 0 to 3 to red, green, blue and alpha, as pointers to members. Any other
// index gives nullptr.
unsigned int OxGfxColor::*OxGfxColor::channelAt(int index) {
    switch (index) {
    case 0: return &OxGfxColor::myRed;
    case 1: return &OxGfxColor::myGreen;
    case 2: return &OxGfxColor::myBlue;
    case 3: return &OxGfxColor::myAlpha;
    }
    return nullptr;
}

const unsigned int& OxGfxColor::operator[](int index) const {
    // A bad index throws instead of returning, so no reference escapes for it.
    if (unsigned int OxGfxColor::*channel = channelAt(index)) return this->*channel;
    OxThrowException("Invalid index (should be 0..3)");
}

unsigned int& OxGfxColor::operator[](int index) {
    if (unsigned int OxGfxColor::*channel = channelAt(index)) return this->*channel;
    OxThrowException("Invalid index (should be 0..3)");
}

// Only RGB and alpha are compared; the HSV fields are left out.
bool OxGfxColor::operator==(const OxGfxColor& other) const {
    return myRed == other.myRed && myGreen == other.myGreen && myBlue == other.myBlue && myAlpha == other.myAlpha;
}
