// SPDX-License-Identifier: MIT
// What a message's getter returns by reference, and the characters of a
// text form it returns, stay as they were until that getter's next call on
// the same message: assigning the message (from one that never called the
// getter, from one that did, from itself, or by a move) leaves them alone.
#include <lookoutcontrol/draw/records/gfxAreaPdu.h>
#include <lookoutcontrol/options/optionsPdu.h>
#include <lookoutcontrol/view/absoluteVcPdu.h>
#include <lookoutcontrol/view/compassVcPdu.h>
#include <lookoutcontrol/view/groupVcPdu.h>
#include <lookoutcontrol/view/orbitVcPdu.h>
#include <lookoutcontrol/view/pivotVcPdu.h>
#include <lookoutcontrol/view/tetherTrackVcPdu.h>
#include <lookoutcontrol/view/tetherVcPdu.h>
#include <lookoutcontrol/view/trackVcPdu.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// What a returned value reads now: a text form's characters are copied.
std::string readNow(const char* text) { return text; }
// Used for every non-text getter: the value is copied at the call, so a later comparison sees a
// snapshot and not the referenced object, which may have changed since. Text pointers take the
// const char* overload above, which copies the characters.
template <class T>
T readNow(const T& value) {
    return value;
}

// Pairs a readable case name with a closure that runs every check for one getter. The loop at the
// end shows the name through SCOPED_TRACE.
struct GetterCase {
    const char* name;
    // Built by getter; an ASSERT failing inside it returns only from this closure, so the
    // remaining cases still run.
    std::function<void()> check;
};

// give writes a field of the message that read returns; other gives another
// message other values, so that nothing passes by chance.
template <class Message, class Give, class Read>
GetterCase getter(const char* name, Give give, Read read) {
    // give and read are captured by value, because the closure is stored and run after getter has
    // returned.
    return {name, [give, read] {
        Message kept;
        give(kept, 1);
        // For reference getters this binds to the message's own slot. For the text forms, read
        // returns a pointer, so this holds that pointer and each readNow reads the characters it
        // points to at that moment.
        const auto& returned = read(kept);
        const auto before = readNow(returned);
        // A default message must read differently from one given 1, so a getter that ignores its
        // field fails here rather than passing the checks below by chance.
        ASSERT_FALSE(before == readNow(read(Message())));

        Message neverRead;
        // Each of the four assignments below must leave the snapshot in before readable through
        // returned.
        kept = neverRead;
        EXPECT_EQ(readNow(returned), before) << "assigned from a message that never called the getter";
        Message hasRead;
        give(hasRead, 2);
        // hasRead was given 2 and its getter has already been called, so it has a filled slot of
        // its own for the assignment to copy from.
        const auto other = readNow(read(hasRead));
        kept = hasRead;
        EXPECT_EQ(readNow(returned), before) << "assigned from a message that called the getter";
        Message& same = kept;
        // Self-assignment goes through a reference; it must neither clear nor rewrite the slot
        // that returned points into.
        kept = same;
        EXPECT_EQ(readNow(returned), before) << "assigned from itself";
        Message moved;
        // The source is a fresh default message, so a move that took its slot along would show a
        // changed or emptied value.
        kept = std::move(moved);
        EXPECT_EQ(readNow(returned), before) << "moved into";

        // The next call reads the bytes the message was given last, and the
        // source of an assignment keeps what its getter returned.
        kept = hasRead;
        // kept now holds hasRead's fields, so a fresh call reads the values for 2 even though
        // returned still shows those for 1.
        EXPECT_EQ(readNow(read(kept)), other);
        // hasRead's own getter must still give its earlier result after serving as the source.
        EXPECT_EQ(readNow(read(hasRead)), other);
    }};
}

// Gives each part a distinct value derived from n; for n = 1 this is (1, 11, 21), so the default
// message and both given messages all differ.
OxEntityIdentifier identifier(int n) { return OxEntityIdentifier(n, n + 10, uint16_t(n + 20)); }
// For n = 2 this gives "marking 2 of a longer text"; the extra words make the text longer than a
// very short one.
OxString marking(int n) { return OxString(("marking " + std::to_string(n) + " of a longer text").c_str()); }
// For n = 2 this gives (2, -5, 8); the three components all differ from each other and from those
// for n = 1.
OxVector64 vector(int n) { return OxVector64(n, -2.5 * n, 4.0 * n); }

// Covers both getters that return by reference and text forms from string(), whose read lambdas
// return by value.
TEST(ReturnSlot, ReturnedValuesOutliveEveryAssignmentOfTheirMessage) {
    const std::vector<GetterCase> cases = {
        getter<OxOrbitVCPdu>(
            "orbit marking", [](OxOrbitVCPdu& m, int n) { m.setMarkingText(marking(n)); },
            [](const OxOrbitVCPdu& m) -> const OxString& { return m.markingText(); }),
        getter<OxOrbitVCPdu>(
            "orbit attach", [](OxOrbitVCPdu& m, int n) { m.setAttachId(identifier(n)); },
            [](const OxOrbitVCPdu& m) -> const OxEntityIdentifier& { return m.attachId(); }),
        getter<OxCompassVCPdu>(
            "compass marking", [](OxCompassVCPdu& m, int n) { m.setMarkingText(marking(n)); },
            [](const OxCompassVCPdu& m) -> const OxString& { return m.markingText(); }),
        getter<OxCompassVCPdu>(
            "compass attach", [](OxCompassVCPdu& m, int n) { m.setAttachId(identifier(n)); },
            [](const OxCompassVCPdu& m) -> const OxEntityIdentifier& { return m.attachId(); }),
        getter<OxTrackVCPdu>(
            "track marking", [](OxTrackVCPdu& m, int n) { m.setMarkingText(marking(n)); },
            [](const OxTrackVCPdu& m) -> const OxString& { return m.markingText(); }),
        getter<OxTrackVCPdu>(
            "track identifier", [](OxTrackVCPdu& m, int n) { m.setTrackId(identifier(n)); },
            [](const OxTrackVCPdu& m) -> const OxEntityIdentifier& { return m.trackId(); }),
        getter<OxTrackVCPdu>(
            "track location", [](OxTrackVCPdu& m, int n) { m.setWorldLocation(vector(n)); },
            [](const OxTrackVCPdu& m) -> const OxVector64& { return m.worldLocation(); }),
        getter<OxTetherVCPdu>(
            "attach marking", [](OxTetherVCPdu& m, int n) { m.setMarkingText(marking(n)); },
            [](const OxTetherVCPdu& m) -> const OxString& { return m.markingText(); }),
        getter<OxTetherVCPdu>(
            "attach identifier", [](OxTetherVCPdu& m, int n) { m.setAttachId(identifier(n)); },
            [](const OxTetherVCPdu& m) -> const OxEntityIdentifier& { return m.attachId(); }),
        getter<OxTetherVCPdu>(
            "attach orientation", [](OxTetherVCPdu& m, int n) { m.setOrientation(OxTaitBryan(0.5 * n, 0, 0)); },
            [](const OxTetherVCPdu& m) -> const OxTaitBryan& { return m.orientation(); }),
        getter<OxTetherTrackVCPdu>(
            "attach-track attach marking", [](OxTetherTrackVCPdu& m, int n) { m.setAttachMarkingText(marking(n)); },
            [](const OxTetherTrackVCPdu& m) -> const OxString& { return m.attachMarkingText(); }),
        getter<OxTetherTrackVCPdu>(
            "attach-track track marking", [](OxTetherTrackVCPdu& m, int n) { m.setTrackMarkingText(marking(n)); },
            [](const OxTetherTrackVCPdu& m) -> const OxString& { return m.trackMarkingText(); }),
        getter<OxTetherTrackVCPdu>(
            "attach-track identifier", [](OxTetherTrackVCPdu& m, int n) { m.setTrackId(identifier(n)); },
            [](const OxTetherTrackVCPdu& m) -> const OxEntityIdentifier& { return m.trackId(); }),
        getter<OxGroupVCPdu>(
            "entity list entry",
            [](OxGroupVCPdu& m, int n) {
                // The count is set first so that index 0 exists before the entry is written and
                // read back.
                m.setNumEntitiesToAdd(1);
                m.setEntityToAdd(0, identifier(n));
            },
            [](const OxGroupVCPdu& m) -> const OxEntityIdentifier& { return m.entityToAdd(0); }),
        getter<OxAbsoluteVCPdu>(
            "viewer identifier", [](OxAbsoluteVCPdu& m, int n) { m.setViewerId(identifier(n)); },
            [](const OxAbsoluteVCPdu& m) -> const OxEntityIdentifier& { return m.viewerId(); }),
        getter<OxAbsoluteVCPdu>(
            "absolute location", [](OxAbsoluteVCPdu& m, int n) { m.setWorldLocation(vector(n)); },
            [](const OxAbsoluteVCPdu& m) -> const OxVector64& { return m.worldLocation(); }),
        getter<OxPivotVCPdu>(
            "pivot point", [](OxPivotVCPdu& m, int n) { m.setPivotPoint(vector(n)); },
            [](const OxPivotVCPdu& m) -> const OxVector64& { return m.pivotPoint(); }),
        getter<OxAbsoluteVCPdu>(
            "absolute text", [](OxAbsoluteVCPdu& m, int n) { m.setWorldLocation(vector(n)); },
            [](const OxAbsoluteVCPdu& m) { return m.string(); }),
        getter<OxPivotVCPdu>(
            "pivot text", [](OxPivotVCPdu& m, int n) { m.setPivotPoint(vector(n)); },
            [](const OxPivotVCPdu& m) { return m.string(); }),
        getter<OxOrbitVCPdu>(
            "orbit text", [](OxOrbitVCPdu& m, int n) { m.setMarkingText(marking(n)); },
            [](const OxOrbitVCPdu& m) { return m.string(); }),
        getter<OxTetherVCPdu>(
            "tether text", [](OxTetherVCPdu& m, int n) { m.setAttachId(identifier(n)); },
            [](const OxTetherVCPdu& m) { return m.string(); }),
        getter<OxGroupVCPdu>(
            "group text",
            [](OxGroupVCPdu& m, int n) {
                // Same order as the reference case above: one entry, then that entry, so the text
                // form lists an identifier that depends on n.
                m.setNumEntitiesToAdd(1);
                m.setEntityToAdd(0, identifier(n));
            },
            [](const OxGroupVCPdu& m) { return m.string(); }),
        getter<OxOptionsPdu>(
            "options text", [](OxOptionsPdu& m, int n) { m.setLocatorRange(100.0 * n); },
            [](const OxOptionsPdu& m) { return m.string(); }),
        getter<OxGfxAreaPdu>(
            "area text",
            [](OxGfxAreaPdu& m, int n) { m.setTextureFilename(OxString(("texture" + std::to_string(n)).c_str())); },
            [](const OxGfxAreaPdu& m) { return m.string(); }),
    };
    // The cases run in order on fresh messages; none shares a message with another.
    for (const GetterCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.check();
    }
}

}  // namespace
