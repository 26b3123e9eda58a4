// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/records/gfxTrianglePdu.h>

#include "draw/gfxTextFields.h"

#include <ts/dump.h>

#include <cstdio>
#include <string>

namespace {
// Location put on both axes of a new triangle.
constexpr unsigned char newRelativeLocation = 50;
}

// The poly object's pattern and location defaults are bypassed by this constructor. When no holder
// is given, both axes get 50.
OxGfxTrianglePduBase::OxGfxTrianglePduBase(int version, OxBufferPlaceHolder* holder)
    : OxGfxPolyObjectPduBase(RecordLength, OxGfxTriangle, version, holder) {
    if (holder) return;
    setRelativeLocation(newRelativeLocation, 0);
    setRelativeLocation(newRelativeLocation, 1);
}

// Points are FirstPoint.width bytes apart and bounded by PointCount. A negative index becomes a
// large unsigned index.
void OxGfxTrianglePduBase::setPoint(int index, const OxVector64& point) {
    setFieldValue<OxNetVector64>(elementOffset(FirstPoint, FirstPoint.width, uint32_t(index), PointCount), point);
}

// The zero vector is the fallback handed to fieldValue.
OxVector64 OxGfxTrianglePduBase::point(int index) const {
    return fieldValue<OxNetVector64>(elementOffset(FirstPoint, FirstPoint.width, uint32_t(index), PointCount),
                                     OxVector64());
}

void OxGfxTrianglePduBase::printData() const {
    OxGfxPolyObjectPduBase::printData();
    for (int i = 0; i < PointCount; ++i) {
        OxDumpInteger("Point:", i + 1);
        OxDumpString("location:", point(i).string().c_str());
    }
}

const char* OxGfxTrianglePduBase::string() const {
    // The poly object's text is copied out before formatText reuses the shared buffer.
    const std::string shape = OxGfxPolyObjectPduBase::string();
    const OxVector64 a = point(0), b = point(1), c = point(2);
    return formatText("%s %f %f %f %f %f %f %f %f %f", shape.c_str(), a.x(), a.y(), a.z(), b.x(), b.y(), b.z(),
                      c.x(), c.y(), c.z());
}

// After the poly object's fields come nine floats, three per point in order, so "... 0 0 0 1 0 0 0
// 1 0" gives points (0,0,0), (1,0,0) and (0,1,0). Missing numbers stay 0.
void OxGfxTrianglePduBase::setFromString(const char* text) {
    OxGfxPolyObjectPduBase::setFromString(text);
    const char* own = OxGfxAfterBlanks(text, OxGfxPolyObjectPduBase::TextFields);
    float v[9] = {};
    std::sscanf(own, "%f %f %f %f %f %f %f %f %f", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8]);
    for (int i = 0; i < PointCount; ++i) setPoint(i, OxVector64(v[3 * i], v[3 * i + 1], v[3 * i + 2]));
}

