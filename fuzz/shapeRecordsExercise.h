// SPDX-License-Identifier: MIT
#ifndef FUZZ_SHAPERECORDSEXERCISE_H
#define FUZZ_SHAPERECORDSEXERCISE_H

#include "parseAs.h"

// The shape, triangle and area records for the fuzz target: the classes a
// received PDU becomes, every getter and every setter fed with what the
// getters gave, at in-range and out-of-range indexes.

#include <lookoutcontrol/draw/records/gfxAreaPdu.h>
#include <lookoutcontrol/draw/records/gfxPolyObjectPdu.h>
#include <lookoutcontrol/draw/records/gfxTrianglePdu.h>

#include <climits>
#include <string>

namespace shapeRecordsFuzz {

inline void exerciseShape(OxGfxPolyObjectPduBase& m) {
    m.setFill(!m.fill());
    m.setPattern(m.pattern());
    m.setScale(m.scale());
    m.setRotation(m.rotation());
}

inline void exerciseTriangle(OxGfxTrianglePduBase& m) {
    for (int i : {-1, 0, 1, 2, 3, INT_MAX}) m.setPoint(i, m.point(i));
}

inline void exerciseArea(OxGfxAreaPduBase& m) {
    for (int i = -1; i <= m.numPoints() + 1; ++i) m.setPoint(i, m.point(i));
    m.setNumPoints(m.numPoints() + 1);
    m.setNumTextureTiles(m.numTextureTiles() + 1);
    m.setTextureFilename(m.textureFilename() + "f");
    m.setTextureDirectory(m.textureDirectory() + "d");
}

inline void exercise(OxLookoutControlPdu& message) {
    if (auto* shape = dynamic_cast<OxGfxPolyObjectPduBase*>(&message)) exerciseShape(*shape);
    if (auto* triangle = dynamic_cast<OxGfxTrianglePduBase*>(&message)) exerciseTriangle(*triangle);
    if (auto* area = dynamic_cast<OxGfxAreaPduBase*>(&message)) exerciseArea(*area);
}

using fuzzSupport::parseAs;

inline void parseEveryClass(const std::string& text) {
    parseAs<OxGfxPolyObjectPdu>(text);
    parseAs<OxGfxPolyObjectPduV0>(text);
    parseAs<OxGfxTrianglePdu>(text);
    parseAs<OxGfxTrianglePduV0>(text);
    parseAs<OxGfxAreaPdu>(text);
    parseAs<OxGfxAreaPduV0>(text);
}

}  // namespace shapeRecordsFuzz

#endif
