// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/objects/gfxLineSegment.h>

// Delegates to the full constructor: a whole-line share of 1.0, white, a pattern with every bit
// set, thickness 1, straight, and no arrow. setNumSegments relies on this for the segments it
// adds.
OxGfxLineSegment::OxGfxLineSegment()
    : OxGfxLineSegment(1.0, OxGfxColor::OxGfxWhite, 0xFFFFFFFFu, 1, OxGfxSegmentStraight, OxGfxSegmentNoArrow) {}

OxGfxLineSegment::OxGfxLineSegment(double percentage, OxGfxColor color, unsigned int pattern, unsigned int thickness,
                                   OxGfxSegmentStyle style, OxGfxSegmentArrowStyle arrowStyle)
    : myColor(color), myPattern(pattern), myThickness(thickness), myPercentage(percentage), myStyle(style),
      myArrowStyle(arrowStyle) {}

// Skips self-assignment and copies all six fields; the result is returned by value.
OxGfxLineSegment OxGfxLineSegment::operator=(const OxGfxLineSegment& other) {
    if (this != &other) {
        myColor = other.myColor;
        myPattern = other.myPattern;
        myThickness = other.myThickness;
        myPercentage = other.myPercentage;
        myStyle = other.myStyle;
        myArrowStyle = other.myArrowStyle;
    }
    return *this;
}
