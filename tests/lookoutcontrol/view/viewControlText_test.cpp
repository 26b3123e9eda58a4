// SPDX-License-Identifier: MIT
// Text forms, parsers and dumps of the view-control records, one table over
// the classes; and the marking-text rules of every record that ends with
// marking texts.

#include <lookoutcontrol/view/compassVcPdu.h>
#include <lookoutcontrol/view/groupVcPdu.h>
#include <lookoutcontrol/view/mimicTrackVcPdu.h>
#include <lookoutcontrol/view/mimicVcPdu.h>
#include <lookoutcontrol/view/moveVcPdu.h>
#include <lookoutcontrol/view/orbitVcPdu.h>
#include <lookoutcontrol/view/pivotVcPdu.h>
#include <lookoutcontrol/view/tetherTrackVcPdu.h>
#include <lookoutcontrol/view/tetherVcPdu.h>
#include <lookoutcontrol/view/trackVcPdu.h>

#include "recordCases.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using PduPtr = std::unique_ptr<OxLookoutControlPdu>;
// One expected dump line: function, label, value text.
using DumpLines = std::vector<OxDumpRecord>;
// Each helper builds one expected dump line, named after the dump function the record must call
// for a string, float, enum or integer.
OxDumpRecord S(const char* label, const char* value) { return {"OxDumpString", label, value}; }
OxDumpRecord F(const char* label, const char* value) { return {"OxDumpFloat", label, value}; }
OxDumpRecord E(const char* label, const char* value) { return {"OxDumpEnum", label, value}; }
OxDumpRecord I(const char* label, const char* value) { return {"OxDumpInteger", label, value}; }

// 772 keeps its two bytes distinct. The second identifier prints as 7:8:9, so the two can be told
// apart in texts.
const OxEntityIdentifier anId(1, 2, 772);
const OxEntityIdentifier otherId(7, 8, 9);

template <class Pdu>
PduPtr make() {
    return std::make_unique<Pdu>();
}

template <class Pdu, class Fill>
std::function<PduPtr()> filled(Fill fill) {
    // Returns a factory that builds a new message, applies the fill to it and hands it back
    // through the base pointer. The fill is copied into the closure, so each call starts from a
    // blank message.
    return [fill] {
        auto pdu = std::make_unique<Pdu>();
        fill(*pdu);
        return PduPtr(std::move(pdu));
    };
}

void fillTether(OxTetherVCPdu& pdu) {
    pdu.setAttachId(anId);
    pdu.setTopoUpOffset(OxVector64(1.5, -2, 0.25));
    pdu.setOrientation(OxTaitBryan(0.5, 0.25, -1));
    // A marking without a blank, so this record's text stays in the space-separated form.
    pdu.setMarkingText("Lead");
}

void fillMimic(OxMimicVCPdu& pdu) {
    pdu.setAttachId(anId);
    pdu.setOffset(OxVector64(1.5, -2, 0.25));
    pdu.setBodyOrientation(OxTaitBryan(0.5, 0.25, -1));
    // A marking with a blank, which makes this record's text use commas.
    pdu.setMarkingText("Red Leader");
}

void fillCompass(OxCompassVCPdu& pdu) {
    pdu.setAttachId(anId);
    pdu.setRadius(100);
    pdu.setBodyHeading(0.5f);
    pdu.setPitch(-0.25f);
    pdu.setHeadingOffset(1);
    pdu.setPitchOffset(2);
    pdu.setRoll(3);
    pdu.setMarkingText("Alpha");
}

void fillOrbit(OxOrbitVCPdu& pdu) {
    pdu.setAttachId(anId);
    pdu.setRadius(100);
    pdu.setAzimuthRate(0.125f);
    pdu.setHeading(0.5f);
    pdu.setPitch(-0.25f);
    pdu.setHeadingOffset(1);
    pdu.setPitchOffset(2);
    pdu.setRoll(3);
    pdu.setMarkingText("Alpha Two");
}

void fillTrack(OxTrackVCPdu& pdu) {
    pdu.setTrackId(anId);
    pdu.setWorldLocation(OxVector64(1234.5678, -0.1, 3));
    pdu.setMarkingText("Bandit");
}

// Serves both the tether-track and the mimic-track class through the accessors they share.
void fillAttachTrack(OxAttachTrackVCPdu& pdu) {
    pdu.setAttachId(anId);
    pdu.setTrackId(otherId);
    pdu.setOffset(OxVector64(1.5, -2, 0.25));
    pdu.setAttachMarkingText("Red Leader");
    pdu.setTrackMarkingText("T1");
}

void fillPivot(OxPivotVCPdu& pdu) {
    pdu.setRadius(50);
    pdu.setBodyHeading(0.5f);
    pdu.setPitch(-0.25f);
    pdu.setHeadingOffset(1);
    pdu.setPitchOffset(2);
    pdu.setRoll(3);
    pdu.setPivotPoint(OxVector64(1.5, -2, 0.25));
}

void fillMove(OxMoveVCPdu& pdu) {
    pdu.setTurn(OxMoveVCPdu::OxRight);
    pdu.setMove(OxMoveVCPdu::OxForwards);
    pdu.setPosition(OxVector64(10, 20, 30));
}

void fillGroup(OxGroupVCPdu& pdu) {
    pdu.setGroupCmd(1);
    pdu.setRadialOffset(1.5f);
    pdu.setHeading(0.5f);
    pdu.setPitch(-0.25f);
    pdu.setHeadingOffset(1);
    pdu.setPitchOffset(2);
    // One identifier is removed and two are added; the list entries are written after the counts
    // are set.
    pdu.setNumEntitiesToRemove(1);
    pdu.setNumEntitiesToAdd(2);
    pdu.setEntityToRemove(0, anId);
    pdu.setEntityToAdd(0, otherId);
    // 65535 in each part gives the widest identifier text.
    pdu.setEntityToAdd(1, OxEntityIdentifier(65535, 65535, 65535));
}

// build gives the message whose text and dump are checked, and fresh gives a blank message of the
// same class to parse into. text is the exact string() result, and dump holds the lines printed
// after the four base lines.
struct TextCase {
    const char* name;
    std::function<PduPtr()> build;
    std::function<PduPtr()> fresh;
    const char* text;
    DumpLines dump;  // the lines after the base's four
};

// Texts are space-separated unless a marking holds a blank; then commas separate every item, as
// with mimic's "Red Leader". An empty marking still leaves its separator, so a new tether ends in
// one space and a new tether-track in two. A group text starts with the command, the remove count
// and the add count, then the five angles, then the removed and added identifiers. Move prints its
// directions as numbers, 1 for right and 4 for forwards. Group command 0 dumps as "Group (0)" and
// 1 as "WideGroup (1)".
std::vector<TextCase> textCases() {
    return {
        {"new tether", make<OxTetherVCPdu>, make<OxTetherVCPdu>,
         "0:0:0 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 ",
         {S("AttachTo:", "0:0:0"),
          S("AttachTo (MarkingText):", ""),
          S("TopoUpOffset:", "{0.000000, 0.000000, 0.000000}"),
          S("Orientation:", "{0.000000, 0.000000, 0.000000}")}},
        {"tether", filled<OxTetherVCPdu>(fillTether), make<OxTetherVCPdu>,
         "1:2:772 1.500000 -2.000000 0.250000 0.500000 0.250000 -1.000000 Lead",
         {S("AttachTo:", "1:2:772"),
          S("AttachTo (MarkingText):", "Lead"),
          S("TopoUpOffset:", "{1.500000, -2.000000, 0.250000}"),
          S("Orientation:", "{0.500000, 0.250000, -1.000000}")}},
        {"mimic", filled<OxMimicVCPdu>(fillMimic), make<OxMimicVCPdu>,
         "1:2:772,1.500000,-2.000000,0.250000,0.500000,0.250000,-1.000000,Red Leader",
         {S("AttachTo:", "1:2:772"),
          S("AttachTo (MarkingText):", "Red Leader"),
          S("Offset:", "{1.500000, -2.000000, 0.250000}"),
          S("Orientation:", "{0.500000, 0.250000, -1.000000}")}},
        {"turret", filled<OxOffsetMimicVCPdu>(fillMimic), make<OxOffsetMimicVCPdu>,
         "1:2:772,1.500000,-2.000000,0.250000,0.500000,0.250000,-1.000000,Red Leader",
         {S("AttachTo:", "1:2:772"),
          S("AttachTo (MarkingText):", "Red Leader"),
          S("Offset:", "{1.500000, -2.000000, 0.250000}"),
          S("Orientation:", "{0.500000, 0.250000, -1.000000}")}},
        {"new compass", make<OxCompassVCPdu>, make<OxCompassVCPdu>,
         "0:0:0 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 ",
         {S("AttachTo:", "0:0:0"),
          S("AttachTo (MarkingText):", ""),
          F("Radius:", "0.000000"),
          F("BodyHeading:", "0.000000"),
          F("pitch:", "0.000000"),
          F("HeadingOff:", "0.000000"),
          F("PitchOff:", "0.000000"),
          F("Roll:", "0.000000")}},
        {"compass", filled<OxCompassVCPdu>(fillCompass), make<OxCompassVCPdu>,
         "1:2:772 100.000000 0.500000 -0.250000 1.000000 2.000000 3.000000 Alpha",
         {S("AttachTo:", "1:2:772"),
          S("AttachTo (MarkingText):", "Alpha"),
          F("Radius:", "100.000000"),
          F("BodyHeading:", "0.500000"),
          F("pitch:", "-0.250000"),
          F("HeadingOff:", "1.000000"),
          F("PitchOff:", "2.000000"),
          F("Roll:", "3.000000")}},
        {"new orbit", make<OxOrbitVCPdu>, make<OxOrbitVCPdu>,
         "0:0:0 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 ",
         {S("AttachTo:", "0:0:0"),
          S("AttachTo (MarkingText):", ""),
          F("Radius:", "0.000000"),
          F("AzimuthRate:", "0.000000"),
          F("Heading:", "0.000000"),
          F("Pitch:", "0.000000"),
          F("HeadingOff:", "0.000000"),
          F("PitchOff:", "0.000000"),
          F("Roll:", "0.000000")}},
        {"orbit", filled<OxOrbitVCPdu>(fillOrbit), make<OxOrbitVCPdu>,
         "1:2:772,100.000000,0.125000,0.500000,-0.250000,1.000000,2.000000,3.000000,Alpha Two",
         {S("AttachTo:", "1:2:772"),
          S("AttachTo (MarkingText):", "Alpha Two"),
          F("Radius:", "100.000000"),
          F("AzimuthRate:", "0.125000"),
          F("Heading:", "0.500000"),
          F("Pitch:", "-0.250000"),
          F("HeadingOff:", "1.000000"),
          F("PitchOff:", "2.000000"),
          F("Roll:", "3.000000")}},
        {"new track", make<OxTrackVCPdu>, make<OxTrackVCPdu>, "0:0:0 0.000000 0.000000 0.000000 ",
         {S("TrackId:", "0:0:0"), S("TrackId (MarkingText):", ""),
          S("WorldLocation:", "{0.000000, 0.000000, 0.000000}")}},
        {"track", filled<OxTrackVCPdu>(fillTrack), make<OxTrackVCPdu>,
         "1:2:772 1234.567800 -0.100000 3.000000 Bandit",
         {S("TrackId:", "1:2:772"), S("TrackId (MarkingText):", "Bandit"),
          S("WorldLocation:", "{1234.567800, -0.100000, 3.000000}")}},
        {"new tether-track", make<OxTetherTrackVCPdu>, make<OxTetherTrackVCPdu>,
         "0:0:0 0:0:0 0.000000 0.000000 0.000000  ",
         {S("AttachId:", "0:0:0"), S("AttachId (MarkingText):", ""), S("TrackId:", "0:0:0"),
          S("TrackId (MarkingText):", ""), S("Offset:", "{0.000000, 0.000000, 0.000000}")}},
        {"tether-track", filled<OxTetherTrackVCPdu>(fillAttachTrack), make<OxTetherTrackVCPdu>,
         "1:2:772,7:8:9,1.500000,-2.000000,0.250000,Red Leader,T1",
         {S("AttachId:", "1:2:772"), S("AttachId (MarkingText):", "Red Leader"), S("TrackId:", "7:8:9"),
          S("TrackId (MarkingText):", "T1"), S("Offset:", "{1.500000, -2.000000, 0.250000}")}},
        {"mimic-track", filled<OxMimicTrackVCPdu>(fillAttachTrack), make<OxMimicTrackVCPdu>,
         "1:2:772,7:8:9,1.500000,-2.000000,0.250000,Red Leader,T1",
         {S("AttachId:", "1:2:772"), S("AttachId (MarkingText):", "Red Leader"), S("TrackId:", "7:8:9"),
          S("TrackId (MarkingText):", "T1"), S("Offset:", "{1.500000, -2.000000, 0.250000}")}},
        {"new group", make<OxGroupVCPdu>, make<OxGroupVCPdu>, "0 0 0 0.000000 0.000000 0.000000 0.000000 0.000000 ",
         {F("RadOffset", "0.000000"), F("Heading:", "0.000000"), F("Pitch:", "0.000000"),
          F("HeadingOff:", "0.000000"), F("PitchOff:", "0.000000"), E("GroupCmd:", "Group (0)"),
          I("NumToRemove:", "0"), I("NumToAdd:", "0")}},
        {"group", filled<OxGroupVCPdu>(fillGroup), make<OxGroupVCPdu>,
         "1 1 2 1.500000 0.500000 -0.250000 1.000000 2.000000  1:2:772 7:8:9 65535:65535:65535",
         {F("RadOffset", "1.500000"), F("Heading:", "0.500000"), F("Pitch:", "-0.250000"),
          F("HeadingOff:", "1.000000"), F("PitchOff:", "2.000000"), E("GroupCmd:", "WideGroup (1)"),
          I("NumToRemove:", "1"), S("", "1:2:772"), I("NumToAdd:", "2"), S("", "7:8:9"),
          S("", "65535:65535:65535")}},
        {"pivot", filled<OxPivotVCPdu>(fillPivot), make<OxPivotVCPdu>,
         "50.000000 0.500000 -0.250000 1.000000 2.000000 3.000000 1.500000 -2.000000 0.250000",
         {S("Pivot point:", "{1.500000, -2.000000, 0.250000}"), F("Radius:", "50.000000"),
          F("BodyHeading:", "0.500000"), F("pitch:", "-0.250000"), F("HeadingOff:", "1.000000"),
          F("PitchOff:", "2.000000"), F("Roll:", "3.000000")}},
        {"new move", make<OxMoveVCPdu>, make<OxMoveVCPdu>, "0 0 0.000000 0.000000 0.000000",
         {S("Turn Direction: ", "LEFT"), S("Move Direction: ", "LEFT"),
          S("Position:", "{0.000000, 0.000000, 0.000000}")}},
        {"move", filled<OxMoveVCPdu>(fillMove), make<OxMoveVCPdu>, "1 4 10.000000 20.000000 30.000000",
         {S("Turn Direction: ", "RIGHT"), S("Move Direction: ", "FORWARDS"),
          S("Position:", "{10.000000, 20.000000, 30.000000}")}},
    };
}

TEST(ViewControlText, TextFormOfEachRecord) {
    for (const TextCase& c : textCases()) {
        SCOPED_TRACE(c.name);
        // string() returns a C string, so it is compared by content.
        EXPECT_STREQ(c.build()->string(), c.text);
    }
}

// Reading a record's text into a new message rebuilds the record's fields
// (the values in the table are exact in single precision).
TEST(ViewControlText, ParsingTheTextRebuildsTheRecord) {
    for (const TextCase& c : textCases()) {
        SCOPED_TRACE(c.name);
        PduPtr original = c.build();
        PduPtr parsed = c.fresh();
        // Parsing the record's own text into a blank message must reproduce every byte, and the
        // parsed message must print the same text.
        parsed->setFromString(original->string());
        EXPECT_EQ(hex(bytesOf(*parsed)), hex(bytesOf(*original)));
        EXPECT_STREQ(parsed->string(), c.text);
    }
}

// Hand-written texts: what the parser makes of them, seen through string().
struct ParseCase {
    std::function<PduPtr()> fresh;
    const char* text;
    const char* reads;
};

// The tether cases show that an eighth token is ignored, and the mimic, track and pivot cases that
// missing numbers stay zero; compass and track accept commas. An orbit text without a marking
// leaves it empty. One marking token in a tether-track text goes to the track marking, leaving the
// attach marking empty. Move directions are single bytes, so 260 wraps to 4 and -1 to 255.
const ParseCase parseCases[] = {
    {make<OxTetherVCPdu>, "1:2:3 1 2 3 4 5 6", "1:2:3 1.000000 2.000000 3.000000 4.000000 5.000000 6.000000 "},
    {make<OxTetherVCPdu>, "1:2:3 1 2 3 4 5 6 7", "1:2:3 1.000000 2.000000 3.000000 4.000000 5.000000 6.000000 "},
    {make<OxMimicVCPdu>, "1:2:3 1 2", "1:2:3 1.000000 2.000000 0.000000 0.000000 0.000000 0.000000 "},
    {make<OxCompassVCPdu>, "1:2:3,1,2,3,4,5,5", "1:2:3 1.000000 2.000000 3.000000 4.000000 5.000000 5.000000 "},
    {make<OxOrbitVCPdu>, "1:2:3 1 2 3 4 5 6 7 Alpha",
     "1:2:3 1.000000 2.000000 3.000000 4.000000 5.000000 6.000000 7.000000 Alpha"},
    {make<OxOrbitVCPdu>, "1:2:3 1 2 3 4 5 6 7",
     "1:2:3 1.000000 2.000000 3.000000 4.000000 5.000000 6.000000 7.000000 "},
    {make<OxTrackVCPdu>, "1:2:3,0.1,2", "1:2:3 0.100000 2.000000 0.000000 "},
    {make<OxTetherTrackVCPdu>, "1:2:3 4:5:6 1 2 3 A1 T1", "1:2:3 4:5:6 1.000000 2.000000 3.000000 A1 T1"},
    {make<OxTetherTrackVCPdu>, "1:2:3 4:5:6 1 2 3 T1", "1:2:3 4:5:6 1.000000 2.000000 3.000000  T1"},
    {make<OxTetherTrackVCPdu>, "1:2:3 4:5:6 1 2 3  T1", "1:2:3 4:5:6 1.000000 2.000000 3.000000  T1"},
    {make<OxMimicTrackVCPdu>, "1:2:3,4:5:6", "1:2:3 4:5:6 0.000000 0.000000 0.000000  "},
    {make<OxPivotVCPdu>, "1 2 3", "1.000000 2.000000 3.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000"},
    {make<OxMoveVCPdu>, "5 3 0.5", "5 3 0.500000 0.000000 0.000000"},
    {make<OxMoveVCPdu>, "260 -1", "4 255 0.000000 0.000000 0.000000"},
};

TEST(ViewControlText, HandWrittenTexts) {
    for (const ParseCase& c : parseCases) {
        SCOPED_TRACE(c.text);
        PduPtr pdu = c.fresh();
        pdu->setFromString(c.text);
        EXPECT_STREQ(pdu->string(), c.reads);
    }
}

TEST(ViewControlText, ParserLeavesTheHeaderAndTheMaskAlone) {
    for (const TextCase& c : textCases()) {
        SCOPED_TRACE(c.name);
        PduPtr parsed = c.build();
        // Header fields and the ignore mask get non-zero values, so a parser that cleared or
        // rewrote them would show.
        parsed->setViewerId(otherId);
        parsed->setSenderId(anId);
        parsed->setIgnoreFlags(0x80000038);
        // The length field follows the group record's lists.
        auto headerBut8And9 = [](const Bytes& bytes) { return slice(bytes, 0, 8) + slice(bytes, 10, 26); };
        // Compares bytes 0 to 35 except the length at 8 and 9. slice takes an offset and a count,
        // so slice(bytes, 10, 26) covers bytes 10 to 35.
        Bytes header = headerBut8And9(bytesOf(*parsed));
        // A text in no class's layout, followed by a null text, which the parser must accept
        // without touching the header.
        parsed->setFromString("9:9:9 1 2 3 4 5 6 7 8 9");
        parsed->setFromString(nullptr);
        EXPECT_EQ(headerBut8And9(bytesOf(*parsed)), header);
    }
}

TEST(ViewControlText, DumpLabelsAndValues) {
    for (const TextCase& c : textCases()) {
        SCOPED_TRACE(c.name);
        PduPtr pdu = c.build();
        OutputCapture capture;
        pdu->printData();
        // printData emits four base lines, the first labelled ViewerId, followed by the class's
        // own lines in order.
        ASSERT_EQ(capture.dumps.size(), 4 + c.dump.size());
        EXPECT_EQ(capture.dumps[0].label, "ViewerId");
        for (std::size_t i = 0; i < c.dump.size(); ++i) {
            EXPECT_EQ(capture.dumps[4 + i].function, c.dump[i].function);
            EXPECT_EQ(capture.dumps[4 + i].label, c.dump[i].label);
            EXPECT_EQ(capture.dumps[4 + i].value, c.dump[i].value);
        }
    }
}

TEST(ViewControlText, MoveTextKeepsResetAndOrientationAndReadsSinglePrecision) {
    OxMoveVCPdu move;
    move.setReset(true);
    move.setOrientation(OxTaitBryan(0.1, 0.2, 0.3));
    // The text carries only turn, move and position, so reset and orientation must keep their
    // earlier values. Position is read in single precision, so 0.1 becomes 0.1f.
    move.setFromString("1 4 0.1 20 30");
    EXPECT_EQ(move.turn(), OxMoveVCPdu::OxRight);
    EXPECT_EQ(move.move(), OxMoveVCPdu::OxForwards);
    EXPECT_EQ(move.position(), OxVector64(double(0.1f), 20, 30));
    EXPECT_TRUE(move.reset());
    EXPECT_EQ(move.orientation(), OxTaitBryan(0.1, 0.2, 0.3));
}

TEST(ViewControlText, PivotTextReadsThePointInSinglePrecision) {
    OxPivotVCPdu pivot;
    pivot.setFromString("1 2 3 4 5 6 0.1 0.2 0.3");
    // The seventh to ninth tokens form the point, read as floats; the sixth is roll.
    EXPECT_EQ(pivot.pivotPoint(), OxVector64(double(0.1f), double(0.2f), double(0.3f)));
    EXPECT_EQ(pivot.roll(), 6.0f);
}

TEST(ViewControlText, MoveDirectionWithoutANamePrintsNoLine) {
    OxMoveVCPdu move;
    // Direction 7 has no name, so the dump prints no turn line. The four base lines plus the move
    // and position lines make six.
    move.setTurn(OxMoveVCPdu::Direction(7));
    OutputCapture capture;
    move.printData();
    ASSERT_EQ(capture.dumps.size(), 6u);
    EXPECT_EQ(capture.dumps[4].label, "Move Direction: ");
    EXPECT_EQ(capture.dumps[5].label, "Position:");
}

// A pivot message whose radius comes from elsewhere shows that radius in its
// dump and text, and its parser stores through the override.
class FixedRadiusPivot : public OxPivotVCPdu {
public:
    // Returns a fixed radius whatever the record's field holds.
    float radius() const override { return 42.0f; }
    // Records the value instead of writing it into the record, so the record's own radius field
    // keeps 0.
    void setRadius(float radius) override { myStored = radius; }
    float myStored = 0;
};

TEST(ViewControlText, PivotReachesItsFieldsThroughTheVirtualAccessors) {
    FixedRadiusPivot pivot;
    // string() reads the radius through the virtual getter, so the fixed 42 comes first.
    EXPECT_STREQ(pivot.string(), "42.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000");
    OutputCapture capture;
    pivot.printData();
    ASSERT_GE(capture.dumps.size(), 6u);
    // dumps[4] is the pivot point and dumps[5] the radius, which also goes through the override.
    EXPECT_EQ(capture.dumps[5].label, "Radius:");
    EXPECT_EQ(capture.dumps[5].value, "42.000000");
    pivot.setFromString("7 1 1 1 1 1 0 0 0");
    // The parser's first token reaches the overriding setter, while the record's own radius stays
    // 0.
    EXPECT_EQ(pivot.myStored, 7.0f);
    EXPECT_EQ(pivot.OxPivotVCPdu::radius(), 0.0f);
}

// Texts of the largest values are cut at 399 characters.
TEST(ViewControlText, TextsOfHugeValuesStayInsideTheBuffer) {
    // Values near the float and double limits, printed with six decimals, need hundreds of
    // characters. Each builder's text must come out at exactly 399, the cut length.
    const std::function<PduPtr()> builders[] = {
        filled<OxOrbitVCPdu>([](OxOrbitVCPdu& pdu) {
            for (auto set : {&OxOrbitVCPdu::setRadius, &OxOrbitVCPdu::setAzimuthRate, &OxOrbitVCPdu::setHeading,
                             &OxOrbitVCPdu::setPitch, &OxOrbitVCPdu::setHeadingOffset, &OxOrbitVCPdu::setPitchOffset,
                             &OxOrbitVCPdu::setRoll})
                (pdu.*set)(-3.4e38f);
            // A full 64-character marking adds to the length.
            pdu.setMarkingText(std::string(64, 'M'));
        }),
        filled<OxTrackVCPdu>([](OxTrackVCPdu& pdu) {
            pdu.setWorldLocation(OxVector64(-1.7e308, -1.7e308, -1.7e308));
            pdu.setMarkingText(std::string(64, 'M'));
        }),
        filled<OxPivotVCPdu>([](OxPivotVCPdu& pdu) { pdu.setPivotPoint(OxVector64(-1.7e308, -1.7e308, -1.7e308)); }),
        filled<OxMoveVCPdu>([](OxMoveVCPdu& pdu) { pdu.setPosition(OxVector64(-1.7e308, -1.7e308, -1.7e308)); }),
    };
    for (const auto& build : builders) {
        PduPtr pdu = build();
        // The viewer command in the failure message tells which builder failed.
        EXPECT_EQ(std::strlen(pdu->string()), 399u) << pdu->viewerCommand();
    }
}

// The marking-text fields of every record that has them.
struct MarkingCase {
    const char* name;
    // Taken from the class's RecordLength.
    int fullLength;
    std::function<PduPtr()> make;
    std::function<PduPtr(const Bytes&)> receive;
    std::function<void(OxLookoutControlPdu&, const OxString&)> set;
    std::function<OxString(const OxLookoutControlPdu&)> get;
};

template <class Pdu, class Owner>
MarkingCase markingCase(const char* name, void (Owner::*setter)(const OxString&),
                        const OxString& (Owner::*getter)() const) {
    // Binds member pointers of the class that declares the marking accessors. The static casts
    // hold because make and receive build the Pdu class in every case.
    return {name,
            Pdu::RecordLength,
            make<Pdu>,
            [](const Bytes& bytes) { return PduPtr(receive<Pdu>(bytes)); },
            [setter](OxLookoutControlPdu& pdu, const OxString& text) { (static_cast<Pdu&>(pdu).*setter)(text); },
            [getter](const OxLookoutControlPdu& pdu) { return (static_cast<const Pdu&>(pdu).*getter)(); }};
}

std::vector<MarkingCase> markingCases() {
    return {
        markingCase<OxTetherVCPdu>("tether", &OxTetherVCPdu::setMarkingText, &OxTetherVCPdu::markingText),
        markingCase<OxMimicVCPdu>("mimic", &OxMimicVCPdu::setMarkingText, &OxMimicVCPdu::markingText),
        markingCase<OxOffsetMimicVCPdu>("turret", &OxMimicVCPdu::setMarkingText, &OxMimicVCPdu::markingText),
        markingCase<OxCompassVCPdu>("compass", &OxCompassVCPdu::setMarkingText, &OxCompassVCPdu::markingText),
        markingCase<OxOrbitVCPdu>("orbit", &OxOrbitVCPdu::setMarkingText, &OxOrbitVCPdu::markingText),
        markingCase<OxTrackVCPdu>("track", &OxTrackVCPdu::setMarkingText, &OxTrackVCPdu::markingText),
        markingCase<OxTetherTrackVCPdu>("tether-track attach", &OxAttachTrackVCPdu::setAttachMarkingText,
                                        &OxAttachTrackVCPdu::attachMarkingText),
        markingCase<OxTetherTrackVCPdu>("tether-track track", &OxAttachTrackVCPdu::setTrackMarkingText,
                                        &OxAttachTrackVCPdu::trackMarkingText),
        markingCase<OxMimicTrackVCPdu>("mimic-track attach", &OxAttachTrackVCPdu::setAttachMarkingText,
                                       &OxAttachTrackVCPdu::attachMarkingText),
        markingCase<OxMimicTrackVCPdu>("mimic-track track", &OxAttachTrackVCPdu::setTrackMarkingText,
                                       &OxAttachTrackVCPdu::trackMarkingText),
    };
}

TEST(MarkingTexts, KeepTheirFirstSixtyFourCharactersThroughSetterAndText) {
    std::string seventy;
    // Seventy characters cycling through A to Z, six more than a marking holds.
    for (int i = 0; i < 70; ++i) seventy += char('A' + i % 26);
    for (const MarkingCase& c : markingCases()) {
        SCOPED_TRACE(c.name);
        PduPtr pdu = c.make();
        c.set(*pdu, seventy);
        // The setter keeps only the first 64 characters.
        EXPECT_EQ(c.get(*pdu).stdString(), seventy.substr(0, 64));
        PduPtr parsed = c.make();
        // The text form also carries those 64 characters, and parsing it restores them.
        parsed->setFromString(pdu->string());
        EXPECT_EQ(c.get(*parsed).stdString(), seventy.substr(0, 64));
    }
}

// A marking with a blank is written in the comma form and reads back; one
// that is a number is not a marking when read.
TEST(MarkingTexts, BlankMarkingsRoundTripNumericOnesDoNot) {
    for (const MarkingCase& c : markingCases()) {
        SCOPED_TRACE(c.name);
        PduPtr pdu = c.make();
        c.set(*pdu, "Lead 1");
        std::string text = pdu->string();
        // A blank in the marking forces the comma form, and the marking appears whole in the text.
        EXPECT_NE(text.find(','), std::string::npos);
        EXPECT_NE(text.find("Lead 1"), std::string::npos);
        PduPtr parsed = c.make();
        parsed->setFromString(text.c_str());
        EXPECT_EQ(c.get(*parsed), OxString("Lead 1"));

        // A marking made only of digits is written out, but parsing does not take it as a marking.
        // The reused message's marking, "Lead 1" from the earlier parse, is replaced by an empty
        // one.
        c.set(*pdu, "12");
        parsed->setFromString(pdu->string());
        EXPECT_EQ(c.get(*parsed), OxString());
    }
}

// The marking exists only in a record of exactly the full length.
TEST(MarkingTexts, RecordsOfAnyOtherLengthHaveNone) {
    for (const MarkingCase& c : markingCases()) {
        SCOPED_TRACE(c.name);
        PduPtr full = c.make();
        c.set(*full, "Lead");
        Bytes bytes = bytesOf(*full);
        EXPECT_EQ(c.get(*c.receive(bytes)), OxString("Lead"));
        // One byte short, and one byte long with an extra zero, both count as other lengths.
        for (Bytes other : {slice(bytes, 0, bytes.size() - 1), bytes + Bytes{0}}) {
            PduPtr received = c.receive(other);
            EXPECT_EQ(c.get(*received), OxString());
            Bytes before = bytesOf(*received);
            // A write to the absent marking must change no byte.
            c.set(*received, "Other");
            EXPECT_EQ(bytesOf(*received), before);
        }
    }
}

TEST(MarkingTexts, ShortMimicRecordReadsItsEntityButNoMarking) {
    OxMimicVCPdu full;
    full.setAttachId(anId);
    full.setMarkingText("Lead");
    // 66 bytes keep the mimic attach identifier at 60 to 65 but end where the marking would start.
    auto received = receive<OxMimicVCPdu>(slice(bytesOf(full), 0, 66));
    EXPECT_EQ(received->attachId(), anId);
    EXPECT_EQ(received->markingText(), OxString());
    EXPECT_STREQ(received->string(), "1:2:772 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 ");
}

TEST(MarkingTexts, ShortMimicTrackRecordReadsBothEntitiesButNoMarkings) {
    OxMimicTrackVCPdu full;
    full.setAttachId(anId);
    full.setTrackId(otherId);
    full.setAttachMarkingText("A1");
    full.setTrackMarkingText("T1");
    // 60 bytes hold both identifiers, at 48 and 54, and end where the attach marking starts. The
    // text ends in two spaces for the two empty markings.
    auto received = receive<OxMimicTrackVCPdu>(slice(bytesOf(full), 0, 60));
    EXPECT_STREQ(received->string(), "1:2:772 7:8:9 0.000000 0.000000 0.000000  ");
}

}  // namespace
