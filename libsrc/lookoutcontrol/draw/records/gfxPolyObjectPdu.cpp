// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/records/gfxPolyObjectPdu.h>

#include "draw/gfxTextFields.h"

#include <ts/dump.h>

#include <cstdio>
#include <string>

namespace {
// Pattern that a new current-version poly object starts with.
constexpr uint32_t newPattern = 0x00FFFFFF;
// Location put on both axes of a new current-version poly object.
constexpr unsigned char newRelativeLocation = 100;
// Location put on axis 0 only of a new version-0 poly object.
constexpr unsigned char newVersion0RelativeLocation = 50;
}

// Defaults are applied only when no holder is given. The current version gets 100 on both axes
// plus newPattern, and any other version gets 50 on axis 0.
OxGfxPolyObjectPduBase::OxGfxPolyObjectPduBase(int version, OxBufferPlaceHolder* holder)
    : OxGfxPolyObjectPduBase(RecordLength, OxGfxPolyObject, version, holder) {
    if (holder) return;
    if (version == OxCURRENT_DRAW_CONTROL_VERSION) {
        setRelativeLocation(newRelativeLocation, 0);
        setRelativeLocation(newRelativeLocation, 1);
        setPattern(OxNetU32(newPattern));
    } else {
        setRelativeLocation(newVersion0RelativeLocation, 0);
    }
}

// Only lays out the record, with no defaults. The triangle uses it with its own length and family.
OxGfxPolyObjectPduBase::OxGfxPolyObjectPduBase(const OxGfxFieldOffset& recordLength, OxViewerCommand family,
                                               int version, OxBufferPlaceHolder* holder) {
    initNewRecord(recordLength, version, family, holder);
}

void OxGfxPolyObjectPduBase::setFill(bool fill) const {
    // The flag lives in the wire buffer, not in the object.
    const_cast<OxGfxPolyObjectPduBase*>(this)->setDrawFlag(OxGfxFlagFill, fill);
}

bool OxGfxPolyObjectPduBase::fill() const { return drawFlag(OxGfxFlagFill); }

void OxGfxPolyObjectPduBase::setPattern(OxNetU32 pattern) {
    set(Pattern, pattern);
}

OxNetU32 OxGfxPolyObjectPduBase::pattern() const {
    return get(Pattern, OxNetU32());
}

void OxGfxPolyObjectPduBase::setScale(const OxVector64& scale) {
    set(Scale, scale);
}

OxVector64 OxGfxPolyObjectPduBase::scale() const {
    return get(Scale, OxVector64());
}

void OxGfxPolyObjectPduBase::setRotation(const OxTaitBryan& rotation) {
    set(Rotation, rotation);
}

OxTaitBryan OxGfxPolyObjectPduBase::rotation() const {
    return get(Rotation, OxTaitBryan());
}

// Fill is printed as 1 or 0.
void OxGfxPolyObjectPduBase::printData() const {
    OxGfxAttachablePdu::printData();
    OxDumpHexWord("Fill", fill() ? 1u : 0u);
    OxDumpHexWord("Pattern", uint32_t(pattern()));
    OxDumpString("Scale", scale().string().c_str());
    OxDumpString("Rotation", rotation().string().c_str());
}

const char* OxGfxPolyObjectPduBase::string() const {
    // The attachment's text is in the buffer this text is written to.
    const std::string attachment = OxGfxAttachablePdu::string();
    const OxVector64 s = scale();
    const OxTaitBryan r = rotation();
    // The text is the attachment's fields followed by pattern, fill (1 or 0), the scale x y z and
    // the rotation psi theta phi.
    return formatText("%s %u %u %f %f %f %f %f %f", attachment.c_str(), uint32_t(pattern()), fill() ? 1u : 0u,
                      s.x(), s.y(), s.z(), r.psi(), r.theta(), r.phi());
}

// The base parses its fields first, and OxGfxAfterBlanks skips its TextFields words so the scan
// starts at the pattern. Numbers go through float, so doubles lose precision on a round trip.
// Missing numbers stay 0, and any nonzero fill means true.
void OxGfxPolyObjectPduBase::setFromString(const char* text) {
    OxGfxAttachablePdu::setFromString(text);
    const char* own = OxGfxAfterBlanks(text, OxGfxAttachablePdu::TextFields);
    unsigned int pattern = 0, fill = 0;
    float sx = 0, sy = 0, sz = 0, psi = 0, theta = 0, phi = 0;
    std::sscanf(own, "%u %u %f %f %f %f %f %f", &pattern, &fill, &sx, &sy, &sz, &psi, &theta, &phi);
    setFill(fill != 0);
    setPattern(OxNetU32(pattern));
    setScale(OxVector64(sx, sy, sz));
    setRotation(OxTaitBryan(psi, theta, phi));
}

