// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/gfx3DAttachPoint.h>

#include "attachableRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Attachable = OxGfxAttachablePdu;

// Records the attachment calls a rule makes, in order.
class CallLog : public AttachableRecord {
public:
    // Built on a version 1 record. Each overload below only appends one line of text to calls, so
    // a test compares the order and arguments of the calls a rule makes instead of record bytes.
    CallLog() : AttachableRecord(1) {}
    // One entry per attachment call, in call order. A two-ended call gives a single entry that
    // names both ends.
    std::vector<std::string> calls;
    // A position prints as the vector's string form, which the origin and there constants below
    // spell out.
    void attachTo(const OxVector64& v) override { log("position " + std::string(v.string().c_str())); }
    void attachTo(OxNetU32 o) override { log("object " + std::to_string(uint32_t(o))); }
    // An entity prints as its string form, which the cases expect as "4:5:6" for identifier (4, 5,
    // 6).
    void attachTo(const OxEntityIdentifier& e) override { log("entity " + std::string(e.string())); }
    void attachTo(const OxVector64& v, const OxVector64& w) override {
        log("position " + std::string(v.string().c_str()) + " position " + w.string().c_str());
    }
    void attachTo(const OxVector64& v, const OxEntityIdentifier& e) override {
        log("position " + std::string(v.string().c_str()) + " entity " + e.string());
    }
    void attachTo(const OxVector64& v, OxNetU32 o) override {
        log("position " + std::string(v.string().c_str()) + " object " + std::to_string(uint32_t(o)));
    }
    void attachTo(const OxEntityIdentifier& e, const OxVector64& v) override {
        log("entity " + std::string(e.string()) + " position " + v.string().c_str());
    }
    void attachTo(const OxEntityIdentifier& e, const OxEntityIdentifier& f) override {
        const std::string first = e.string();
        log("entity " + first + " entity " + f.string());
    }
    void attachTo(const OxEntityIdentifier& e, OxNetU32 o) override {
        log("entity " + std::string(e.string()) + " object " + std::to_string(uint32_t(o)));
    }
    void attachTo(OxNetU32 o, const OxVector64& v) override {
        log("object " + std::to_string(uint32_t(o)) + " position " + v.string().c_str());
    }
    void attachTo(OxNetU32 o, const OxEntityIdentifier& e) override {
        log("object " + std::to_string(uint32_t(o)) + " entity " + e.string());
    }
    void attachTo(OxNetU32 o, OxNetU32 p) override {
        log("object " + std::to_string(uint32_t(o)) + " object " + std::to_string(uint32_t(p)));
    }
    // percent is widened to int so it prints as a number and not as a character. In the pair
    // cases, end is 0 when the start point sets it and 1 when the end point does.
    void setRelativeLocation(unsigned char percent, int end) override {
        log("relative " + std::to_string(int(percent)) + " end " + std::to_string(end));
    }

private:
    void log(const std::string& call) { calls.push_back(call); }
};

// The expected text of OxVector64(), and of OxVector64(1, 2, 3) on the next line.
const std::string origin = "{0.000000, 0.000000, 0.000000}";
const std::string there = "{1.000000, 2.000000, 3.000000}";

// The four kinds, 0 to 3 in this order. Only the draw-object point carries a relative position;
// its 30.9 is logged as 30.
OxGfx3DAttachPoint none() { return OxGfx3DAttachPoint(); }
OxGfx3DAttachPoint location() { return OxGfx3DAttachPoint(OxVector64(1, 2, 3)); }
OxGfx3DAttachPoint entity() { return OxGfx3DAttachPoint(OxEntityIdentifier(4, 5, 6)); }
OxGfx3DAttachPoint object() { return OxGfx3DAttachPoint(7, 30.9); }

// Each constructor sets only its own member and its kind. The other members read as their
// defaults, and the relative position stays 0 except for kind 3.
TEST(Gfx3DAttachPoint, ConstructorsKeepTheOtherMembersNeutral) {
    struct Case { OxGfx3DAttachPoint point; int kind; OxVector64 location; OxEntityIdentifier entity; unsigned object;
                  double relative; };
    const Case cases[] = {
        {none(), 0, {}, {}, 0, 0},
        {location(), 1, {1, 2, 3}, {}, 0, 0},
        {entity(), 2, {}, {4, 5, 6}, 0, 0},
        {object(), 3, {}, {}, 7, 30.9},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.point.attachmentType(), c.kind);
        EXPECT_EQ(c.point.location(), c.location) << c.kind;
        EXPECT_EQ(c.point.entityId(), c.entity) << c.kind;
        EXPECT_EQ(c.point.drawObjectId(), c.object) << c.kind;
        EXPECT_EQ(c.point.relativePosition(), c.relative) << c.kind;
    }
}

// Setting one target clears the previous one and switches the kind, but the relative position set
// while the point was kind 3 survives through kinds 1 and 2.
TEST(Gfx3DAttachPoint, KindChangingSettersKeepTheRelativePosition) {
    OxGfx3DAttachPoint point = object();
    point.setRelativePosition(30);
    EXPECT_EQ(point.attachmentType(), 3);
    point.setLocation(OxVector64(1, 1, 1));
    EXPECT_EQ(point.drawObjectId(), 0u);
    EXPECT_EQ(point.attachmentType(), 1);
    point.setEntityId(OxEntityIdentifier(1, 2, 3));
    EXPECT_EQ(point.attachmentType(), 2);
    EXPECT_EQ(point.location(), OxVector64());
    EXPECT_EQ(point.relativePosition(), 30);
    point.setDrawObjectId(9);
    EXPECT_EQ(point.entityId(), OxEntityIdentifier::nullId());
    EXPECT_EQ(point.attachmentType(), 3);
    CallLog log;
    // Back at kind 3, attach reports the object first and then the relative position 30 kept from
    // before.
    point.attach(log);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"object 9", "relative 30 end 0"}));
    point.location() = OxVector64(5, 5, 5);  // the modifiable reference leaves the kind
    EXPECT_EQ(point.attachmentType(), 3);
    // Assigning a default point brings the kind back to 0.
    point = OxGfx3DAttachPoint();
    EXPECT_EQ(point.attachmentType(), 0);
}

// A lone point gives one call for its kind. Kind 0 attaches to the origin instead of writing
// nothing. Kind 3 adds a relative-position call with end 0.
TEST(Gfx3DAttachPoint, RuleForOnePoint) {
    struct Case { OxGfx3DAttachPoint point; std::vector<std::string> calls; };
    const Case cases[] = {
        {none(), {"position " + origin}},
        {location(), {"position " + there}},
        {entity(), {"entity 4:5:6"}},
        {object(), {"object 7", "relative 30 end 0"}},
    };
    for (const Case& c : cases) {
        CallLog log;
        c.point.attach(log);
        EXPECT_EQ(log.calls, c.calls) << c.point.attachmentType();
    }
    // Kind 0 gives exactly the bytes of a location at the origin.
    for (int version : {1, 0}) {
        // Both records first hold a position of (7, 7, 7). Equal bytes therefore show that kind 0
        // overwrites that position, and this is checked for record versions 1 and 0.
        AttachableRecord a(version), b(version);
        a.attachTo(OxVector64(7, 7, 7));
        b.attachTo(OxVector64(7, 7, 7));
        none().attach(a);
        OxGfx3DAttachPoint(OxVector64(0, 0, 0)).attach(b);
        EXPECT_EQ(bytesOf(a), bytesOf(b));
        EXPECT_EQ(a.position(0), OxVector64());
    }
}

// A pair gives one two-ended call. A start of kind 3 writes its relative position before that call
// with end 0. An end of kind 3 writes its relative position after the call with end 1.
TEST(Gfx3DAttachPoint, RuleForAPair) {
    struct Case { OxGfx3DAttachPoint start, end; std::vector<std::string> calls; };
    const Case cases[] = {
        {none(), location(), {"position " + origin + " position " + there}},
        {none(), entity(), {"position " + origin + " entity 4:5:6"}},
        {none(), object(), {"position " + origin + " object 7", "relative 30 end 1"}},
        {location(), location(), {"position " + there + " position " + there}},
        {location(), entity(), {"position " + there + " entity 4:5:6"}},
        {location(), object(), {"position " + there + " object 7", "relative 30 end 1"}},
        {entity(), location(), {"entity 4:5:6 position " + there}},
        {entity(), entity(), {"entity 4:5:6 entity 4:5:6"}},
        {entity(), object(), {"entity 4:5:6 object 7", "relative 30 end 1"}},
        {object(), location(), {"relative 30 end 0", "object 7 position " + there}},
        {object(), entity(), {"relative 30 end 0", "object 7 entity 4:5:6"}},
        {object(), object(), {"relative 30 end 0", "object 7 object 7", "relative 30 end 1"}},
        // An end of kind 0 counts as the origin too.
        {none(), none(), {"position " + origin + " position " + origin}},
        {location(), none(), {"position " + there + " position " + origin}},
        {entity(), none(), {"entity 4:5:6 position " + origin}},
        {object(), none(), {"relative 30 end 0", "object 7 position " + origin}},
    };
    for (const Case& c : cases) {
        CallLog log;
        // The static form takes the record first and then both ends.
        OxGfx3DAttachPoint::attach(log, c.start, c.end);
        EXPECT_EQ(log.calls, c.calls) << c.start.attachmentType() << " " << c.end.attachmentType();
    }
}

// A point whose kind lies outside 0 to 3 (a derived point may answer one).
class StrayPoint : public OxGfx3DAttachPoint {
public:
    // Built through the draw-object constructor, so the point holds object 7 and relative position
    // 30, but it reports kind 9.
    StrayPoint() : OxGfx3DAttachPoint(7, 30) {}
    int attachmentType() const override { return 9; }
};

// If either end reports a kind outside 0 to 3, no attachment call is made. A start of kind 3 has
// still written its relative position by then, as the third case shows.
TEST(Gfx3DAttachPoint, KindsOutsideTheTableWriteNothing) {
    const StrayPoint stray;
    struct Case { const OxGfx3DAttachPoint& start; const OxGfx3DAttachPoint& end; std::vector<std::string> calls; };
    const OxGfx3DAttachPoint start = object(), end = location();
    const Case cases[] = {
        {stray, end, {}},
        {end, stray, {}},
        {start, stray, {"relative 30 end 0"}},
    };
    for (const Case& c : cases) {
        CallLog log;
        OxGfx3DAttachPoint::attach(log, c.start, c.end);
        EXPECT_EQ(log.calls, c.calls);
    }
    CallLog log;
    // The one-point rule writes nothing for that kind either.
    stray.attach(log);
    EXPECT_TRUE(log.calls.empty());
}

// Reads raw record bytes. Offset 50 holds the start's relative position and offset 51 the end's.
// Offset 48 reads 3 for a lone object and 11 for an object pair.
TEST(Gfx3DAttachPoint, RelativePositionBytes) {
    struct Case { double relative; uint8_t byte; };
    // Expected bytes: 50.9 truncates to 50 and 256.0 comes out 0. Both -1.0 and 1e12 give 255, and
    // NaN gives 0.
    const Case cases[] = {{50.9, 50}, {255.0, 255}, {256.0, 0}, {-1.0, 255}, {1e12, 255}, {std::nan(""), 0}};
    for (const Case& c : cases) {
        AttachableRecord record(1);
        OxGfx3DAttachPoint(3, c.relative).attach(record);
        EXPECT_EQ(bytesOf(record)[50], c.byte) << c.relative;
        EXPECT_EQ(bytesOf(record)[48], 3);
    }
    AttachableRecord record(1);
    // Objects 1 and 2 with relative positions 10 and 20. Their identifiers appear big-endian as
    // two 4-byte fields from offset 68.
    OxGfx3DAttachPoint::attach(record, OxGfx3DAttachPoint(1, 10), OxGfx3DAttachPoint(2, 20));
    const Bytes bytes = bytesOf(record);
    EXPECT_EQ(bytes[48], 11);
    EXPECT_EQ(bytes[50], 10);
    EXPECT_EQ(bytes[51], 20);
    EXPECT_EQ(slice(bytes, 68, 8), (Bytes{0, 0, 0, 1, 0, 0, 0, 2}));
}

}  // namespace
