// SPDX-License-Identifier: MIT
#ifndef TS_NETVECTORS_H
#define TS_NETVECTORS_H

// Vector wire fields: three components placed inside a wire buffer at any
// (unaligned) offset, read and written as an OxVector64.

#include <ts/netFields.h>
#include <ts/numeric.h>
#include <ts/vector.h>

// Three OxNetFloat64 (x, y, z): a double-precision vector inside a record.
class OxNetVector64 {
public:
    OxNetVector64& operator=(const OxVector64& v) {
        myX = v.x();
        myY = v.y();
        myZ = v.z();
        return *this;
    }
    operator OxVector64() const { return OxVector64(myX, myY, myZ); }
private:
    OxNetFloat64 myX;
    OxNetFloat64 myY;
    OxNetFloat64 myZ;
};
static_assert(sizeof(OxNetVector64) == 24 && alignof(OxNetVector64) == 1, "wire field layout");

// Three OxNetFloat32 (x, y, z): a single-precision vector inside a record.
// Writing narrows each component to float (beyond the float range to +-inf),
// reading widens it back to double.
class OxNetVector32 {
public:
    OxNetVector32& operator=(const OxVector64& v) {
        myX = OxNarrowToFloat(v.x());
        myY = OxNarrowToFloat(v.y());
        myZ = OxNarrowToFloat(v.z());
        return *this;
    }
    operator OxVector64() const { return OxVector64(float(myX), float(myY), float(myZ)); }
private:
    OxNetFloat32 myX;
    OxNetFloat32 myY;
    OxNetFloat32 myZ;
};
static_assert(sizeof(OxNetVector32) == 12 && alignof(OxNetVector32) == 1, "wire field layout");

#endif
