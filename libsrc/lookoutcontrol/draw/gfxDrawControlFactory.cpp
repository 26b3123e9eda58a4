// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/gfxDrawControlFactory.h>

#include <lookoutcontrol/draw/records/gfxAreaPdu.h>
#include <lookoutcontrol/draw/records/gfxAttributePdu.h>
#include <lookoutcontrol/draw/records/gfxAttributeUpdatePdu.h>
#include <lookoutcontrol/draw/records/gfxCommandPdu.h>
#include <lookoutcontrol/draw/records/gfxLayerPdu.h>
#include <lookoutcontrol/draw/records/gfxLinePdu.h>
#include <lookoutcontrol/draw/records/gfxPolyObjectPdu.h>
#include <lookoutcontrol/draw/records/gfxTextPdu.h>
#include <lookoutcontrol/draw/records/gfxTrianglePdu.h>

#include "receivedClass.h"

// Two tables, one line per record class: the received family codes and the
// type codes of new records. A new record class adds one line to each.

namespace {

// Layout 0 is the old record form; theCurrent is the present draw control version.
constexpr int theVersion0 = 0;
constexpr int theCurrent = OxCURRENT_DRAW_CONTROL_VERSION;

using Maker = OxLookoutDrawControlPdu* (*)();

// A received family in one layout: the class and the fewest bytes it takes.
struct ReceivedClass {
    int family;
    // The layout also picks the slot in OxDrawControlIndex, through slotOf.
    int layout;  // theCurrent or theVersion0
    OxReceivedClass made;
};

// New records of the type codes first to last, in one layout.
struct NewClass {
    int first;
    int last;
    int layout;
    Maker make;
    // Zero means the type code itself is written; for example, a current 2D segmented line is
    // written as OxGfx2DLine.
    int foldedType;  // the type written, when it is not the code itself
};

// Every new record is built with a null argument, both the current and the version 0 ones.
template <class Record>
OxLookoutDrawControlPdu* makeNew() {
    return new Record(nullptr);
}

// A family received as the class, whose fixed part is given or its RecordLength.
template <class Record>
constexpr ReceivedClass received(int family, int layout, int fixedLength) {
    return {family, layout, {OxReceiveAs<Record>, fixedLength}};
}
template <class Record>
constexpr ReceivedClass received(int family, int layout) {
    // The fewest bytes are the class's RecordLength for that layout.
    return received<Record>(family, layout, Record::RecordLength.in(layout));
}

template <class Record>
constexpr NewClass made(int first, int last, int layout, int foldedType = 0) {
    return {first, last, layout, makeNew<Record>, foldedType};
}

// Each family has one entry per layout. Both line families are read in the current layout by
// OxGfxLinePdu with the same length.
constexpr ReceivedClass theReceivedClasses[] = {
    received<OxGfxCommandPdu>(OxGfxCommand, theCurrent),
    received<OxGfxCommandPduV0>(OxGfxCommand, theVersion0),
    received<OxGfxLayerPdu>(OxGfxLayer, theCurrent),
    received<OxGfxLayerPduV0>(OxGfxLayer, theVersion0),
    received<OxGfxLinePdu>(OxGfxLine, theCurrent, OxGfxLinePdu::CurrentLength),
    received<OxGfxLinePduV0>(OxGfxLine, theVersion0, OxGfxLinePdu::SingleLengthV0),
    received<OxGfxLinePdu>(OxGfxSegmentedLine, theCurrent, OxGfxLinePdu::CurrentLength),
    received<OxGfxSegmentedLinePduV0>(OxGfxSegmentedLine, theVersion0, OxGfxLinePdu::SegmentedLengthV0),
    received<OxGfxPolyObjectPdu>(OxGfxPolyObject, theCurrent),
    received<OxGfxPolyObjectPduV0>(OxGfxPolyObject, theVersion0),
    received<OxGfxTrianglePdu>(OxGfxTriangle, theCurrent),
    received<OxGfxTrianglePduV0>(OxGfxTriangle, theVersion0),
    received<OxGfxAreaPdu>(OxGfxArea, theCurrent),
    received<OxGfxAreaPduV0>(OxGfxArea, theVersion0),
    received<OxGfxTextPdu>(OxGfxText, theCurrent),
    received<OxGfxTextPduV0>(OxGfxText, theVersion0),
    received<OxGfxAttributePdu>(OxGfxAttribute, theCurrent),
    received<OxGfxAttributePduV0>(OxGfxAttribute, theVersion0),
    received<OxGfxAttributeUpdatePdu>(OxGfxAttributeUpdate, theCurrent),
    received<OxGfxAttributeUpdatePduV0>(OxGfxAttributeUpdate, theVersion0),
};

// newRecord scans these entries in order and takes the first one whose layout matches and whose
// range holds the type.
const NewClass theNewClasses[] = {
    made<OxGfxCommandPdu>(OxGfxCommandRemove, OxGfxCommandRemoveFromLayer, theCurrent),
    made<OxGfxCommandPduV0>(OxGfxCommandRemove, OxGfxCommandRemoveFromLayer, theVersion0),
    made<OxGfxLayerPdu>(OxGfxLayer, OxGfxLayer, theCurrent),
    made<OxGfxLayerPduV0>(OxGfxLayer, OxGfxLayer, theVersion0),
    // The current layout tells a segmented line only by its segments.
    made<OxGfxLinePdu>(OxGfx2DLine, OxGfx3DLine, theCurrent),
    made<OxGfxLinePdu>(OxGfx2DSegmentedLine, OxGfx2DSegmentedLine, theCurrent, OxGfx2DLine),
    made<OxGfxLinePdu>(OxGfx3DSegmentedLine, OxGfx3DSegmentedLine, theCurrent, OxGfx3DLine),
    made<OxGfxLinePduV0>(OxGfx2DLine, OxGfx3DLine, theVersion0),
    made<OxGfxSegmentedLinePduV0>(OxGfx2DSegmentedLine, OxGfx3DSegmentedLine, theVersion0),
    made<OxGfxPolyObjectPdu>(OxGfxCircle, OxGfxCylinder, theCurrent),
    made<OxGfxPolyObjectPduV0>(OxGfxCircle, OxGfxCylinder, theVersion0),
    made<OxGfxTrianglePdu>(OxGfx2DTriangle, OxGfx3DTriangle, theCurrent),
    made<OxGfxTrianglePduV0>(OxGfx2DTriangle, OxGfx3DTriangle, theVersion0),
    // Only the current layout has an area of its own type code.
    made<OxGfxAreaPdu>(OxGfx3DArea, OxGfx3DArea, theCurrent),
    made<OxGfxTextPdu>(OxGfx2DText, OxGfx3DText, theCurrent),
    made<OxGfxTextPduV0>(OxGfx2DText, OxGfx3DText, theVersion0),
    made<OxGfxAttributePdu>(OxGfxAttributeGroupTemplate, OxGfxAttributeBitmap, theCurrent),
    made<OxGfxAttributePduV0>(OxGfxAttributeGroupTemplate, OxGfxAttributeBitmap, theVersion0),
    made<OxGfxAttributeUpdatePdu>(OxGfxAttributeValueSet, OxGfxAttributeValueSetText, theCurrent),
    made<OxGfxAttributeUpdatePduV0>(OxGfxAttributeValueSet, OxGfxAttributeValueSetText, theVersion0),
};

// The received classes by family code and layout, for a look-up in one step.
constexpr OxDrawControlIndex receivedIndex() {
    // Each entry fills the slot for its family, counted from OxDrawControlIndex::First, and its
    // layout. Slots that no entry names keep the index's default contents.
    OxDrawControlIndex index;
    for (const ReceivedClass& entry : theReceivedClasses)
        index.slots[entry.family - OxDrawControlIndex::First][OxDrawControlIndex::slotOf(entry.layout)] = &entry.made;
    return index;
}

// The search is linear and returns nullptr when nothing matches. For example, OxGfx3DArea in
// version 0 finds no entry, so no record is made.
OxLookoutDrawControlPdu* newRecord(int type, int layout) {
    for (const NewClass& entry : theNewClasses)
        if (entry.layout == layout && type >= entry.first && type <= entry.last) {
            OxLookoutDrawControlPdu* record = entry.make();
            record->setType(OxNetU32(uint32_t(entry.foldedType ? entry.foldedType : type)));
            return record;
        }
    return nullptr;
}

}  // namespace

// Built once, during static initialization, from the constexpr table.
const OxDrawControlIndex OxReceivedDrawControl = receivedIndex();

namespace {
OxLookoutControlPdu* receiveRecord(const OxNetViewControlPdu* bytes, OxBufferPlaceHolder* holder,
                                   OxPduFactory* factory, int layout) {
    // The family comes from the received command. A family or layout with no class yields nullptr,
    // and nothing is read.
    const OxReceivedClass* found = OxDrawControlClassOf(OxLookoutControlPdu::receivedCommand(bytes), layout);
    return found ? found->make(bytes, holder, factory) : nullptr;
}
}  // namespace

// The layout is taken from the record's own version field. The factory given is not passed on;
// this call passes nullptr instead.
OxLookoutControlPdu* OxLookoutControlPdu::createDrawControl(const OxNetViewControlPdu* bytes,
                                                            OxBufferPlaceHolder* holder, OxPduFactory*) {
    return receiveRecord(bytes, holder, nullptr, drawControlParamVersion(bytes));
}

// Reads in a fixed layout whatever version the bytes carry, and passes the factory through.
OxLookoutControlPdu* OxLookoutControlPdu::createDrawControlCurrent(const OxNetViewControlPdu* bytes,
                                                                   OxBufferPlaceHolder* holder,
                                                                   OxPduFactory* factory) {
    return receiveRecord(bytes, holder, factory, theCurrent);
}

OxLookoutControlPdu* OxLookoutControlPdu::createDrawControlV0(const OxNetViewControlPdu* bytes,
                                                              OxBufferPlaceHolder* holder, OxPduFactory* factory) {
    return receiveRecord(bytes, holder, factory, theVersion0);
}

// Returns nullptr when the type has no entry in the current layout.
OxLookoutDrawControlPdu* OxNewDrawControlPdu(OxViewerCommand type) { return newRecord(type, theCurrent); }

// Same look-up in version 0, where there is no OxGfx3DArea entry.
OxLookoutDrawControlPdu* OxNewDrawControlPduV0(OxViewerCommand type) { return newRecord(type, theVersion0); }
