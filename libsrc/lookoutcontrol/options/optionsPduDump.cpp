// SPDX-License-Identifier: MIT
#include <lookoutcontrol/options/optionsPdu.h>

#include <ts/dump.h>
#include <ts/enumString.h>
#include <ts/notify.h>

namespace {
// Pairs each overlay value with its enumerator name. OxEnumString reads this table through
// OxEnumText, and the Overlay dump line prints that name.
const OxEnumName theOverlayNames[] = {
    {OxOverlayOff, "OxOverlayOff"},
    {OxOverlayOn, "OxOverlayOn"},
};

// Pairs each smoothing value with its enumerator name, for OxEnumString and the Smoothing dump
// line.
const OxEnumName theSmoothingNames[] = {
    {OxSmoothingOff, "OxSmoothingOff"},
    {OxSmoothingOn, "OxSmoothingOn"},
};

// Holds the text for video-capture command values 0 to 3, indexed by the value. Each entry carries
// its own newline because the caller prints its label without one; for example, value 2 finishes
// the line with "Unpause".
const char* const theVideoCaptureCommandLines[] = {"Stop\n", "Pause\n", "Unpause\n", "Record\n"};
// Holds the text for feature command values 0 and 1, indexed the same way; for example, value 1
// prints "Clear Features".
const char* const theFeatureCommandLines[] = {"Load Features\n", "Clear Features\n"};

// Writes the line of a command value that has one; an unknown value leaves
// the label alone.
template <int N>
void commandLine(const char* const (&lines)[N], int command) {
    // N is deduced from the array, so a new entry widens the accepted range with no other change.
    // A received value such as 7, or a negative one, fails the check and never indexes the array.
    // The line is passed as a "%s" argument, not used as the format.
    if (command >= 0 && command < N) OxInfo->printf("%s", lines[command]);
}

using O = OxOptionsPdu;

// One option's dump line, shown when its bit is present and its field
// (width bytes at offset; none for an action) lies inside the record.
struct DumpLine {
    // The presence bit tested with optionPresent before the line is printed.
    int option;
    // The byte offset of the option's field within the record, checked with fits together with
    // width.
    int offset;
    // The field's size in bytes. The value noField marks an action, which is shown on its bit
    // alone.
    int width;
    // The function that prints the line. Each table entry passes a captureless lambda, which
    // converts to this pointer.
    void (*print)(const O&);
};
// A width of zero skips the fits check in printData, so an action needs no field bytes in the
// record.
constexpr int noField = 0;

// The line of a setting, placed and sized by its field.
template <typename W>
DumpLine row(const OxOptionField<W>& field, void (*print)(const O&)) {
    // Bit, offset and width are copied from the field's own definition, so the table cannot
    // disagree with where the field lies.
    return {field.bit, field.offset, field.width, print};
}
// The line of an action: its bit alone.
DumpLine action(int bit, void (*print)(const O&)) { return {bit, 0, noField, print}; }

// The order of the lines differs from the order of the bits in places.
const DumpLine theDumpOrder[] = {
    row(O::Overlay,
        [](const O& p) { OxDumpEnum("Overlay:", OxEnumString(p.overlayOption()), long(p.overlayOption())); }),
    row(O::LocatorRange, [](const O& p) { OxDumpFloat("LocatorRange:", p.locatorRange()); }),
    row(O::Smoothing, [](const O& p) { OxDumpEnum("Smoothing:", OxEnumString(p.smoothing()), long(p.smoothing())); }),
    row(O::SmoothingPeriod, [](const O& p) { OxDumpFloat("SmoothingPeriod:", p.smoothingPeriod()); }),
    row(O::Sound, [](const O& p) { OxDumpBoolean("Sound:", p.sound(), 0); }),
    row(O::EntityLabels, [](const O& p) { OxDumpBoolean("EntityLabels:", p.entityLabels(), 0); }),
    row(O::TrailingEffects, [](const O& p) { OxDumpBoolean("TrailingEffects:", p.trailingEffects(), 0); }),
    row(O::TrajectoryHistory, [](const O& p) { OxDumpBoolean("TrajectoryHistory:", p.trajectoryHistory(), 0); }),
    row(O::Recording, [](const O& p) { OxDumpBoolean("Recording:", p.recording(), 0); }),
    row(O::ShowAggregates, [](const O& p) { OxDumpBoolean("Show Aggregates:", p.showAggregates(), 0); }),
    row(O::AggregateLevel, [](const O& p) { OxDumpInteger("AggregateLevel", p.aggregateLevel()); }),
    row(O::AggregateHighestOnly,
        [](const O& p) { OxDumpBoolean("AggregateHighestOnly:", p.aggregateHighestOnly(), 0); }),
    row(O::AggregatesAltitudeControlled,
        [](const O& p) { OxDumpBoolean("AggregatesAltitudeControlled:", p.aggregatesAltitudeControlled(), 0); }),
    row(O::NestedAggregates, [](const O& p) { OxDumpBoolean("NestedAggregates:", p.nestedAggregates(), 0); }),
    row(O::NestedEntities, [](const O& p) { OxDumpBoolean("NestedEntities:", p.nestedEntities(), 0); }),
    row(O::GroundClamping, [](const O& p) { OxDumpBoolean("GroundClamping:", p.groundClamping(), 0); }),
    row(O::ClampRange, [](const O& p) { OxDumpFloat("ClampRange:", p.clampRange()); }),
    row(O::FollowGround, [](const O& p) { OxDumpBoolean("FollowGround:", p.followGround(), 0); }),
    row(O::ConstrainWithFloor, [](const O& p) { OxDumpBoolean("ConstrainWithFloor:", p.constrainWithFloor(), 0); }),
    row(O::Floor, [](const O& p) { OxDumpFloat("Floor:", p.floor()); }),
    row(O::TimeOfDay, [](const O& p) { OxDumpFloat("TimeOfDay:", p.timeOfDay()); }),
    row(O::NearClip, [](const O& p) { OxDumpFloat("NearClip:", p.nearClip()); }),
    row(O::FarClip, [](const O& p) { OxDumpFloat("FarClip:", p.farClip()); }),
    row(O::Fov, [](const O& p) { OxDumpFloat("Fov:", p.fov()); }),
    row(O::Fog, [](const O& p) { OxDumpBoolean("Fog:", p.fog(), 0); }),
    row(O::NearFog, [](const O& p) { OxDumpFloat("NearFog:", p.nearFog()); }),
    row(O::FarFog, [](const O& p) { OxDumpFloat("FarFog:", p.farFog()); }),
    row(O::Texture, [](const O& p) { OxDumpFloat("Texture:", p.texture() ? 1.0 : 0.0); }),
    row(O::DatabaseToLoad, [](const O& p) { OxDumpString("DatabaseToLoad:", p.databaseToLoad().c_str()); }),
    row(O::Date, [](const O& p) { OxDumpString("Date:", p.date().c_str()); }),
    row(O::Turnrate, [](const O& p) { OxDumpFloat("Turn rate:", p.turnrate()); }),
    row(O::Stepsize, [](const O& p) { OxDumpFloat("Step size:", p.stepsize()); }),
    action(O::OxLookoutIncStepsize, [](const O&) { OxInfo->printf("Increment stepsize\n"); }),
    action(O::OxLookoutDecStepsize, [](const O&) { OxInfo->printf("Decrement stepsize\n"); }),
    action(O::OxLookoutIncTurnrate, [](const O&) { OxInfo->printf("Increment turnrate\n"); }),
    action(O::OxLookoutDecTurnrate, [](const O&) { OxInfo->printf("Decrement turnrate\n"); }),
    row(O::Xr, [](const O& p) { OxDumpBoolean("XR enabled:", p.xr(), 0); }),
    row(O::HatLabels, [](const O& p) { OxDumpBoolean("HAT labels enabled:", p.hatLabels(), 0); }),
    action(O::OxLookoutNextModelSet, [](const O&) { OxInfo->printf("Cycle to next model set.\n"); }),
    action(O::OxLookoutPrevModelSet, [](const O&) { OxInfo->printf("Cycle to previous model set.\n"); }),
    row(O::CurrentModelSet, [](const O& p) { OxDumpString("Current model set:", p.currentModelSet().c_str()); }),
    action(O::OxLookoutNextTextureSet, [](const O&) { OxInfo->printf("Cycle to next texture set.\n"); }),
    action(O::OxLookoutPrevTextureSet, [](const O&) { OxInfo->printf("Cycle to previous texture set.\n"); }),
    row(O::CurrentTextureSet, [](const O& p) { OxDumpString("Current texture set:", p.currentTextureSet().c_str()); }),
    row(O::TerrainScale, [](const O& p) { OxDumpString("Terrain scale:", OxString(p.terrainScale()).c_str()); }),
    row(O::ObjectScale, [](const O& p) { OxDumpString("Object scale:", OxString(p.objectScale()).c_str()); }),
    action(O::OxLookoutExit, [](const O&) { OxInfo->printf("Exit lookout.\n"); }),
    row(O::SkyDome, [](const O& p) { OxDumpBoolean("Sky Dome:", p.skyDome(), 0); }),
    row(O::Clouds, [](const O& p) { OxDumpBoolean("Clouds:", p.clouds(), 0); }),
    row(O::Mirroring, [](const O& p) { OxDumpBoolean("Mirroring:", p.mirroring(), 0); }),
    row(O::MirrorMessageEveryFrame,
        [](const O& p) { OxDumpBoolean("MirrorMessageEveryFrame:", p.mirrorMessageEveryFrame(), 0); }),
    row(O::Broadcasting, [](const O& p) { OxDumpBoolean("Broadcasting:", p.broadcasting(), 0); }),
    row(O::ClusteringLabels, [](const O& p) { OxDumpBoolean("Clustering Labels:", p.clusteringLabels(), 0); }),
    row(O::TacticalGraphicsLabels,
        [](const O& p) { OxDumpBoolean("Tactical Graphics Labels:", p.tacticalGraphicsLabels(), 0); }),
    row(O::TacticalGraphics, [](const O& p) { OxDumpBoolean("Tactical Graphics:", p.tacticalGraphics(), 0); }),
    row(O::ShowEmitters, [](const O& p) { OxDumpBoolean("Show Emitters:", p.showEmitters(), 0); }),
    row(O::VideoCaptureCommand, [](const O& p) {
        // The label ends without a newline; the command's text from commandLine completes the
        // line.
        OxInfo->printf("Video Capture Command: ");
        // The value indexes theVideoCaptureCommandLines; for example, 3 prints "Record" after the
        // label.
        commandLine(theVideoCaptureCommandLines, p.videoCaptureCommand());
    }),
    row(O::VideoCaptureFilename,
        [](const O& p) { OxDumpString("Video Capture Filename:", p.videoCaptureFilename().c_str()); }),
    row(O::VideoCaptureDirectory,
        [](const O& p) { OxDumpString("Video Capture Directory:", p.videoCaptureDirectory().c_str()); }),
    row(O::VideoCaptureFilenameBase,
        [](const O& p) { OxDumpString("Video Capture Filename Base:", p.videoCaptureFilenameBase().c_str()); }),
    row(O::VideoCaptureRecordInsets,
        [](const O& p) { OxDumpBoolean("Video Capture Record Insets:", p.videoCaptureRecordInsets(), 0); }),
    row(O::VideoCaptureFramesPerSecond,
        [](const O& p) { OxDumpInteger("Video Capture FPS:", p.videoCaptureFramesPerSecond()); }),
    row(O::ConstrainToAll, [](const O& p) { OxDumpBoolean("Constrained To All:", p.constrainedToAll(), 0); }),
    row(O::BlockedDistance, [](const O& p) { OxDumpFloat("Blocked Distance:", p.blockedDistance()); }),
    row(O::UseNearClipForBlockedDistance,
        [](const O& p) { OxDumpBoolean("Use Near Clip For Blocked Distance:", p.useNearClipForBlockedDistance(), 0); }),
    row(O::FeatureFilename, [](const O& p) { OxDumpString("Feature Filename:", p.featureFilename().c_str()); }),
    row(O::FeatureCommand, [](const O& p) {
        // Same pattern as the video-capture command: the label waits for the command's text.
        OxInfo->printf("Feature Command: ");
        // The value indexes theFeatureCommandLines; for example, 0 prints "Load Features".
        commandLine(theFeatureCommandLines, p.featureCommand());
    }),
};
}

// Looks the overlay value up in theOverlayNames. The Overlay dump line prints this name next to
// the numeric value.
const char* OxEnumString(OxOverlayOption option) { return OxEnumText(theOverlayNames, long(option)); }

// Looks the smoothing value up in theSmoothingNames, in the same way as the overlay overload.
const char* OxEnumString(OxSmoothingOption option) { return OxEnumText(theSmoothingNames, long(option)); }

// Dumps up to count bytes from offset, clipped to what the record's length really holds. For
// example, with length 40, offset 36 and count 8, present becomes 4 and only 4 bytes are shown.
void OxOptionsPdu::dumpPresentBytes(const char* label, int offset, int count) const {
    // Can be zero or negative when the record ends at or before offset.
    int present = length() - offset;
    // The clip at count keeps the dump from running into the next field.
    if (present > count) present = count;
    // When nothing is present, a null pointer and a zero count are passed, so no byte past the
    // record is read.
    OxDumpHexBytes(label, present > 0 ? packet() + offset : nullptr, present > 0 ? present : 0);
}

// Prints the base lines first, then the presence bitfields, then one line for each present option
// in the table's order.
void OxOptionsPdu::printData() const {
    OxLookoutControlPdu::printData();
    // The first bitfield is always attempted; dumpPresentBytes clips it if the record is short.
    dumpPresentBytes("Options Bitfield:", PresenceBitsOffset, PresenceFieldWidth);
    // The second bitfield is shown only for records longer than OldRecordLength, and it is still
    // clipped if the record ends inside it.
    if (length() > OldRecordLength) dumpPresentBytes("Options Bitfield2:", PresenceBits2Offset, PresenceFieldWidth);
    // A received record may be shorter than its bits claim: a present option
    // whose field lies outside it is not shown.
    for (const DumpLine& line : theDumpOrder)
        if (optionPresent(line.option) && (line.width == noField || fits(line.offset, line.width)))
            line.print(*this);
}
