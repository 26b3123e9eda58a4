// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_GFXLINESEGMENT_H
#define LOOKOUTCONTROL_GFXLINESEGMENT_H

#include <lookoutcontrol/draw/gfxColor.h>

// One segment of a line drawing: colour, stipple pattern, thickness, share
// of the line (1.0 the whole line), appearance and arrow heads.
class OxGfxLineSegment {
public:
    enum OxGfxSegmentStyle : int { OxGfxSegmentStraight = 0, OxGfxSegmentLightning = 1 };
    enum OxGfxSegmentArrowStyle : int {
        OxGfxSegmentNoArrow = 0,
        OxGfxSegmentArrowEnd = 1,
        OxGfxSegmentArrowStart = 2,
        OxGfxSegmentArrowDouble = 3,
    };

    // White, pattern 0xFFFFFFFF, thickness 1, the whole line, straight, no arrow.
    OxGfxLineSegment();
    OxGfxLineSegment(double percentage, OxGfxColor color, unsigned int pattern, unsigned int thickness,
                     OxGfxSegmentStyle style, OxGfxSegmentArrowStyle arrowStyle);
    OxGfxLineSegment(const OxGfxLineSegment& other) = default;
    // Copies all six fields and answers a copy of the segment.
    OxGfxLineSegment operator=(const OxGfxLineSegment& other);

    OxGfxColor color() const { return myColor; }
    OxGfxColor& color() { return myColor; }
    void setColor(const OxGfxColor& color) { myColor = color; }
    unsigned int pattern() const { return myPattern; }
    void setPattern(unsigned int pattern) { myPattern = pattern; }
    unsigned int thickness() const { return myThickness; }
    void setThickness(unsigned int thickness) { myThickness = thickness; }
    double percentage() const { return myPercentage; }
    void setPercentage(double percentage) { myPercentage = percentage; }
    OxGfxSegmentStyle style() const { return myStyle; }
    void setStyle(OxGfxSegmentStyle style) { myStyle = style; }
    OxGfxSegmentArrowStyle arrowStyle() const { return myArrowStyle; }
    void setArrowStyle(OxGfxSegmentArrowStyle arrowStyle) { myArrowStyle = arrowStyle; }

private:
    OxGfxColor myColor;
    unsigned int myPattern;
    unsigned int myThickness;
    double myPercentage;
    OxGfxSegmentStyle myStyle;
    OxGfxSegmentArrowStyle myArrowStyle;
};

#endif
