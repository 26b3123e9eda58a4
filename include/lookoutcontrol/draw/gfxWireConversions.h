// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_GFXWIRECONVERSIONS_H
#define LOOKOUTCONTROL_GFXWIRECONVERSIONS_H

#include <lookoutcontrol/draw/gfxColor.h>
#include <lookoutcontrol/draw/gfxVector2D.h>

#include <ts/vector.h>

#include <cstdint>

// How the drawing objects turn their doubles into wire integers. A double
// that is not finite or lies outside the integer's range never reaches a
// plain conversion, which would be undefined behaviour.

// Truncated toward zero and clamped to the int32 range; not a number and
// the infinities give 0.
int32_t OxGfxTruncToInt32(double value);
// The low eight bits of OxGfxTruncToInt32: relative positions and
// percentages (50.9 -> 50, 256 -> 0, -1 -> 255).
uint8_t OxGfxWireByte(double value);
// Truncated toward zero through a 64-bit integer, then taken modulo 2^32:
// colour channels computed from hue, saturation and value.
uint32_t OxGfxTruncToUnsigned(double value);

// A screen coordinate (0 to 1 across the screen, 0.5 the centre) as the
// signed percentage byte of the wire: the low eight bits of 200 v - 100
// truncated toward zero (0.123 -> -75, 1.2 -> -116). The attachable part
// keeps it as the coordinate b / 100.
signed char OxGfxScreenByte(double coordinate);

// The two screen bytes of a 2D position, in the form the attachable part's
// attachTo(const char*) takes: record.attachTo(OxGfxScreenPoint(position)).
class OxGfxScreenPoint {
public:
    explicit OxGfxScreenPoint(const OxGfxVector2D& position)
        : myBytes{char(OxGfxScreenByte(position.x())), char(OxGfxScreenByte(position.y()))} {}
    operator const char*() const { return myBytes; }

private:
    char myBytes[2];
};

// The four colour bytes of a record: red, green, blue, alpha, each the low
// eight bits of its channel: record.setColor(OxGfxColorBytes(colour)).
class OxGfxColorBytes {
public:
    explicit OxGfxColorBytes(const OxGfxColor& colour)
        : myBytes{uint8_t(colour[0]), uint8_t(colour[1]), uint8_t(colour[2]), uint8_t(colour[3])} {}
    operator const unsigned char*() const { return myBytes; }

private:
    unsigned char myBytes[4];
};

// Screen lengths of 2D shapes, 2D triangle vertices and the dimensions of
// ellipsoids and cuboids travel doubled: (2x, 2y, 0) and (2x, 2y, 2z).
OxVector64 OxGfxDoubled(const OxGfxVector2D& size);
OxVector64 OxGfxDoubled(const OxVector64& size);

#endif
