// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_GFX3DATTACHPOINT_H
#define LOOKOUTCONTROL_GFX3DATTACHPOINT_H

#include <lookoutcontrol/draw/records/gfxAttachablePdu.h>

#include <ts/entityIdentifier.h>
#include <ts/vector.h>

#include <cstdint>

// What a 3D attach point is attached to.
enum OxGfx3DAttachKind : int {
    OxGfx3DAttachNone = 0,      // nowhere in particular
    OxGfx3DAttachLocation = 1,  // a fixed location
    OxGfx3DAttachEntity = 2,    // an entity of the exercise
    OxGfx3DAttachObject = 3,    // another drawing object, at a relative position
};

// Where one end of a 3D drawing sits. Members that do not count for the
// kind hold neutral values (zero vector, null entity, object 0), except the
// relative position, which keeps its last value. The 3D drawing objects
// write their points into their records by the two rules below.
class OxGfx3DAttachPoint {
public:
    OxGfx3DAttachPoint();
    explicit OxGfx3DAttachPoint(const OxVector64& location);
    explicit OxGfx3DAttachPoint(const OxEntityIdentifier& entity);
    OxGfx3DAttachPoint(unsigned int objectId, double relativePosition);
    OxGfx3DAttachPoint(const OxGfx3DAttachPoint& other) = default;
    OxGfx3DAttachPoint& operator=(const OxGfx3DAttachPoint& other) = default;
    virtual ~OxGfx3DAttachPoint();

    virtual int attachmentType() const;
    virtual OxVector64 location() const;
    virtual OxVector64& location();
    // The three kind-changing setters clear the members of the other kinds.
    virtual void setLocation(OxVector64 location);
    virtual unsigned int drawObjectId() const;
    virtual void setDrawObjectId(unsigned int objectId);
    virtual double relativePosition() const;
    // Changes nothing else, the kind included.
    virtual void setRelativePosition(double percent);
    virtual OxEntityIdentifier entityId() const;
    virtual void setEntityId(const OxEntityIdentifier& entity);

    // The rule for one point: kind 0 is written as the location (0, 0, 0);
    // an object writes its relative position for end 0 after attaching. A
    // kind outside 0 to 3 writes nothing.
    void attach(OxGfxAttachablePdu& record) const;
    // The rule for a pair: one two-ended attachment, a point of kind 0
    // counting as the location (0, 0, 0); a start on an object writes its
    // relative position for end 0 before, an end on an object its own for
    // end 1 after. A start kind outside 0 to 3 writes nothing; an end kind
    // outside them writes only the start's relative position. (A drawing
    // that takes an end of kind 0 for "one-ended" checks that itself and
    // uses the rule for one point.)
    static void attach(OxGfxAttachablePdu& record, const OxGfx3DAttachPoint& start, const OxGfx3DAttachPoint& end);

private:
    OxVector64 myLocation;
    OxEntityIdentifier myEntity;
    uint32_t myObjectId = 0;
    double myRelativePosition = 0.0;
    int myKind = OxGfx3DAttachNone;
};

#endif
