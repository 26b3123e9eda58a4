// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/gfx3DAttachPoint.h>

#include <lookoutcontrol/draw/gfxWireConversions.h>

namespace {

// The valid kinds are the range from OxGfx3DAttachNone to OxGfx3DAttachObject. Any other value,
// such as one written into myKind by mistake, is rejected by the two-point attach.
bool isKind(int kind) { return kind >= OxGfx3DAttachNone && kind <= OxGfx3DAttachObject; }

// The two-argument attachTo whose second argument matches the end's kind;
// an end of kind 0 counts as the location (0, 0, 0).
template <typename Start>
void attachToEnd(OxGfxAttachablePdu& record, const Start& start, const OxGfx3DAttachPoint& end) {
    // An end of an unknown kind falls to default and attaches nothing, so the record keeps
    // whatever start it had before.
    switch (end.attachmentType()) {
    case OxGfx3DAttachNone: record.attachTo(start, OxVector64(0.0, 0.0, 0.0)); break;
    case OxGfx3DAttachLocation: record.attachTo(start, end.location()); break;
    case OxGfx3DAttachEntity: record.attachTo(start, end.entityId()); break;
    // Object ids go on the wire as OxNetU32, which is the same form the single-point attach uses.
    case OxGfx3DAttachObject: record.attachTo(start, OxNetU32(end.drawObjectId())); break;
    default: break;
    }
}

// end is 0 for the start point and 1 for the end point. The percent is narrowed to one byte by
// OxGfxWireByte.
void writeRelativePosition(OxGfxAttachablePdu& record, const OxGfx3DAttachPoint& point, int end) {
    record.setRelativeLocation(OxGfxWireByte(point.relativePosition()), end);
}

}  // namespace

OxGfx3DAttachPoint::OxGfx3DAttachPoint() = default;

OxGfx3DAttachPoint::OxGfx3DAttachPoint(const OxVector64& location)
    : myLocation(location), myKind(OxGfx3DAttachLocation) {}

OxGfx3DAttachPoint::OxGfx3DAttachPoint(const OxEntityIdentifier& entity)
    : myEntity(entity), myKind(OxGfx3DAttachEntity) {}

OxGfx3DAttachPoint::OxGfx3DAttachPoint(unsigned int objectId, double relativePosition)
    : myObjectId(objectId), myRelativePosition(relativePosition), myKind(OxGfx3DAttachObject) {}

OxGfx3DAttachPoint::~OxGfx3DAttachPoint() = default;

int OxGfx3DAttachPoint::attachmentType() const { return myKind; }

OxVector64 OxGfx3DAttachPoint::location() const { return myLocation; }

OxVector64& OxGfx3DAttachPoint::location() { return myLocation; }

// Each setter clears the other two targets and resets the kind, so a point only ever holds one
// target. It does not touch myRelativePosition.
void OxGfx3DAttachPoint::setLocation(OxVector64 location) {
    myLocation = location;
    myEntity = OxEntityIdentifier::nullId();
    myObjectId = 0;
    myKind = OxGfx3DAttachLocation;
}

unsigned int OxGfx3DAttachPoint::drawObjectId() const { return myObjectId; }

void OxGfx3DAttachPoint::setDrawObjectId(unsigned int objectId) {
    myObjectId = objectId;
    myLocation = OxVector64();
    myEntity = OxEntityIdentifier::nullId();
    myKind = OxGfx3DAttachObject;
}

double OxGfx3DAttachPoint::relativePosition() const { return myRelativePosition; }

void OxGfx3DAttachPoint::setRelativePosition(double percent) { myRelativePosition = percent; }

OxEntityIdentifier OxGfx3DAttachPoint::entityId() const { return myEntity; }

void OxGfx3DAttachPoint::setEntityId(const OxEntityIdentifier& entity) {
    myEntity = entity;
    myLocation = OxVector64();
    myObjectId = 0;
    myKind = OxGfx3DAttachEntity;
}

// A point of kind None is sent as the location (0, 0, 0). Only an object point also writes its
// relative position, at end 0.
void OxGfx3DAttachPoint::attach(OxGfxAttachablePdu& record) const {
    switch (attachmentType()) {
    case OxGfx3DAttachNone: record.attachTo(OxVector64(0.0, 0.0, 0.0)); break;
    case OxGfx3DAttachLocation: record.attachTo(location()); break;
    case OxGfx3DAttachEntity: record.attachTo(entityId()); break;
    case OxGfx3DAttachObject:
        record.attachTo(OxNetU32(drawObjectId()));
        writeRelativePosition(record, *this, 0);
        break;
    default: break;
    }
}

// The order of steps matters. A bad start kind writes nothing. The start's relative position is
// written before the end kind is checked, so a valid object start with a bad end still sets slot 0
// but attaches nothing.
void OxGfx3DAttachPoint::attach(OxGfxAttachablePdu& record, const OxGfx3DAttachPoint& start,
                                const OxGfx3DAttachPoint& end) {
    if (!isKind(start.attachmentType())) return;
    if (start.attachmentType() == OxGfx3DAttachObject) writeRelativePosition(record, start, 0);
    if (!isKind(end.attachmentType())) return;
    switch (start.attachmentType()) {
    case OxGfx3DAttachLocation: attachToEnd(record, start.location(), end); break;
    case OxGfx3DAttachEntity: attachToEnd(record, start.entityId(), end); break;
    case OxGfx3DAttachObject: attachToEnd(record, OxNetU32(start.drawObjectId()), end); break;
    // Covers a start of kind None, which is attached as the location (0, 0, 0), just as in the
    // single-point attach.
    default: attachToEnd(record, OxVector64(0.0, 0.0, 0.0), end); break;
    }
    // The end's relative position is written after attachTo, into slot 1.
    if (end.attachmentType() == OxGfx3DAttachObject) writeRelativePosition(record, end, 1);
}
