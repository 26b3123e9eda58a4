#include <lookoutcontrol/options/optionsPdu.h>

#include <ts/dump.h>
#include <ts/enumString.h>
#include <ts/notify.h>

namespace {
const OxEnumName theOverlayNames[] = {
    {OxOverlayOff, "OxOverlayOff"},
    {OxOverlayOn, "OxOverlayOn"},
};

const OxEnumName theSmoothingNames[] = {
    {OxSmoothingOff, "OxSmoothingOff"},
    {OxSmoothingOn, "OxSmoothingOn"},
};

const char* const theVideoCaptureCommandLines[] = {"Stop\n", "Pause\n", "Unpause\n", "Record\n"};
const char* const theFeatureCommandLines[] = {"Load Features\n", "Clear Features\n"};

// Writes the line of a command value that has one; an unknown value leaves
// the label alone.
template <int N>
void commandLine(const char* const (&lines)[N], int command) {
    if (command >= 0 && command < N) OxInfo->printf("%s", lines[command]);
}

using O = OxOptionsPdu;

// One option's dump line, shown when its bit is present and its field
// (width bytes at offset; none for an action) lies inside the record.
struct DumpLine {
    int option;
    int offset;
    int width;
    void (*print)(const O&);
};
constexpr int noField = 0;
constexpr int f64 = 8, f32 = 4, u32 = 4, u16 = 2, u8 = 1;

// The order of the lines differs from the order of the bits in places.
const DumpLine theDumpOrder[] = {
    {OxLookoutOverlay, O::OverlayOffset, u32,
     [](const O& p) { OxDumpEnum("Overlay:", OxEnumString(p.overlayOption()), long(p.overlayOption())); }},
    {OxLookoutLocatorRange, O::LocatorRangeOffset, f64,
     [](const O& p) { OxDumpFloat("LocatorRange:", p.locatorRange()); }},
    {OxLookoutSmoothing, O::SmoothingOffset, u32,
     [](const O& p) { OxDumpEnum("Smoothing:", OxEnumString(p.smoothing()), long(p.smoothing())); }},
    {OxLookoutSmoothingPeriod, O::SmoothingPeriodOffset, f64,
     [](const O& p) { OxDumpFloat("SmoothingPeriod:", p.smoothingPeriod()); }},
    {OxLookoutSound, O::SoundOffset, u8, [](const O& p) { OxDumpBoolean("Sound:", p.sound(), 0); }},
    {OxLookoutEntityLabels, O::EntityLabelsOffset, u8,
     [](const O& p) { OxDumpBoolean("EntityLabels:", p.entityLabels(), 0); }},
    {OxLookoutTrailingEffects, O::TrailingEffectsOffset, u8,
     [](const O& p) { OxDumpBoolean("TrailingEffects:", p.trailingEffects(), 0); }},
    {OxLookoutTrajectoryHistory, O::TrajectoryHistoryOffset, u8,
     [](const O& p) { OxDumpBoolean("TrajectoryHistory:", p.trajectoryHistory(), 0); }},
    {OxLookoutRecording, O::RecordingOffset, u8, [](const O& p) { OxDumpBoolean("Recording:", p.recording(), 0); }},
    {O::OxLookoutShowAggregates, O::ShowAggregatesOffset, u8,
     [](const O& p) { OxDumpBoolean("Show Aggregates:", p.showAggregates(), 0); }},
    {OxLookoutAggregateLevel, O::AggregateLevelOffset, u32,
     [](const O& p) { OxDumpInteger("AggregateLevel", p.aggregateLevel()); }},
    {OxLookoutAggregateHighestOnly, O::AggregateHighestOnlyOffset, u8,
     [](const O& p) { OxDumpBoolean("AggregateHighestOnly:", p.aggregateHighestOnly(), 0); }},
    {OxLookoutAggregatesAltitudeControlled, O::AggregatesAltitudeControlledOffset, u8,
     [](const O& p) { OxDumpBoolean("AggregatesAltitudeControlled:", p.aggregatesAltitudeControlled(), 0); }},
    {OxLookoutNestedAggregates, O::NestedAggregatesOffset, u8,
     [](const O& p) { OxDumpBoolean("NestedAggregates:", p.nestedAggregates(), 0); }},
    {OxLookoutNestedEntities, O::NestedEntitiesOffset, u8,
     [](const O& p) { OxDumpBoolean("NestedEntities:", p.nestedEntities(), 0); }},
    {OxLookoutGroundClamping, O::GroundClampingOffset, u8,
     [](const O& p) { OxDumpBoolean("GroundClamping:", p.groundClamping(), 0); }},
    {OxLookoutClampRange, O::ClampRangeOffset, f64, [](const O& p) { OxDumpFloat("ClampRange:", p.clampRange()); }},
    {OxLookoutFollowGround, O::FollowGroundOffset, u8,
     [](const O& p) { OxDumpBoolean("FollowGround:", p.followGround(), 0); }},
    {OxLookoutConstrainWithFloor, O::ConstrainWithFloorOffset, u8,
     [](const O& p) { OxDumpBoolean("ConstrainWithFloor:", p.constrainWithFloor(), 0); }},
    {OxLookoutFloor, O::FloorOffset, f64, [](const O& p) { OxDumpFloat("Floor:", p.floor()); }},
    {OxLookoutTimeOfDay, O::TimeOfDayOffset, f64, [](const O& p) { OxDumpFloat("TimeOfDay:", p.timeOfDay()); }},
    {OxLookoutNearClip, O::NearClipOffset, f64, [](const O& p) { OxDumpFloat("NearClip:", p.nearClip()); }},
    {OxLookoutFarClip, O::FarClipOffset, f64, [](const O& p) { OxDumpFloat("FarClip:", p.farClip()); }},
    {OxLookoutFov, O::FovOffset, f64, [](const O& p) { OxDumpFloat("Fov:", p.fov()); }},
    {OxLookoutFog, O::FogOffset, u8, [](const O& p) { OxDumpBoolean("Fog:", p.fog(), 0); }},
    {OxLookoutNearFog, O::NearFogOffset, f64, [](const O& p) { OxDumpFloat("NearFog:", p.nearFog()); }},
    {OxLookoutFarFog, O::FarFogOffset, f64, [](const O& p) { OxDumpFloat("FarFog:", p.farFog()); }},
    {OxLookoutTexture, O::TextureOffset, u8,
     [](const O& p) { OxDumpFloat("Texture:", p.texture() ? 1.0 : 0.0); }},
    {OxLookoutDatabaseToLoad, O::DatabaseToLoadOffset, O::DatabaseToLoadWidth,
     [](const O& p) { OxDumpString("DatabaseToLoad:", p.databaseToLoad().c_str()); }},
    {O::OxLookoutDate, O::DateOffset, O::DateWidth, [](const O& p) { OxDumpString("Date:", p.date().c_str()); }},
    {O::OxLookoutTurnrate, O::TurnrateOffset, f32, [](const O& p) { OxDumpFloat("Turn rate:", p.turnrate()); }},
    {O::OxLookoutStepsize, O::StepsizeOffset, f32, [](const O& p) { OxDumpFloat("Step size:", p.stepsize()); }},
    {O::OxLookoutIncStepsize, 0, noField, [](const O&) { OxInfo->printf("Increment stepsize\n"); }},
    {O::OxLookoutDecStepsize, 0, noField, [](const O&) { OxInfo->printf("Decrement stepsize\n"); }},
    {O::OxLookoutIncTurnrate, 0, noField, [](const O&) { OxInfo->printf("Increment turnrate\n"); }},
    {O::OxLookoutDecTurnrate, 0, noField, [](const O&) { OxInfo->printf("Decrement turnrate\n"); }},
    {O::OxLookoutXREnabled, O::XrOffset, u8, [](const O& p) { OxDumpBoolean("XR enabled:", p.xr(), 0); }},
    {O::OxLookoutHATenabled, O::HatLabelsOffset, u8,
     [](const O& p) { OxDumpBoolean("HAT labels enabled:", p.hatLabels(), 0); }},
    {O::OxLookoutNextModelSet, 0, noField, [](const O&) { OxInfo->printf("Cycle to next model set.\n"); }},
    {O::OxLookoutPrevModelSet, 0, noField, [](const O&) { OxInfo->printf("Cycle to previous model set.\n"); }},
    {O::OxLookoutSetCurrentModelSet, O::CurrentModelSetOffset, O::CurrentModelSetWidth,
     [](const O& p) { OxDumpString("Current model set:", p.currentModelSet().c_str()); }},
    {O::OxLookoutNextTextureSet, 0, noField, [](const O&) { OxInfo->printf("Cycle to next texture set.\n"); }},
    {O::OxLookoutPrevTextureSet, 0, noField, [](const O&) { OxInfo->printf("Cycle to previous texture set.\n"); }},
    {O::OxLookoutSetCurrentTextureSet, O::CurrentTextureSetOffset, O::CurrentTextureSetWidth,
     [](const O& p) { OxDumpString("Current texture set:", p.currentTextureSet().c_str()); }},
    {O::OxLookoutTerrainScale, O::TerrainScaleOffset, f32,
     [](const O& p) { OxDumpString("Terrain scale:", OxString(p.terrainScale()).c_str()); }},
    {O::OxLookoutObjectScale, O::ObjectScaleOffset, f32,
     [](const O& p) { OxDumpString("Object scale:", OxString(p.objectScale()).c_str()); }},
    {O::OxLookoutExit, 0, noField, [](const O&) { OxInfo->printf("Exit lookout.\n"); }},
    {O::OxLookoutSkyDome, O::SkyDomeOffset, u8, [](const O& p) { OxDumpBoolean("Sky Dome:", p.skyDome(), 0); }},
    {O::OxLookoutClouds, O::CloudsOffset, u8, [](const O& p) { OxDumpBoolean("Clouds:", p.clouds(), 0); }},
    {O::OxLookoutMirroring, O::MirroringOffset, u8,
     [](const O& p) { OxDumpBoolean("Mirroring:", p.mirroring(), 0); }},
    {O::OxLookoutMirrorMessageEveryFrame, O::MirrorMessageEveryFrameOffset, u8,
     [](const O& p) { OxDumpBoolean("MirrorMessageEveryFrame:", p.mirrorMessageEveryFrame(), 0); }},
    {O::OxLookoutBroadcasting, O::BroadcastingOffset, u8,
     [](const O& p) { OxDumpBoolean("Broadcasting:", p.broadcasting(), 0); }},
    {O::OxLookoutClusteringLabels, O::ClusteringLabelsOffset, u8,
     [](const O& p) { OxDumpBoolean("Clustering Labels:", p.clusteringLabels(), 0); }},
    {O::OxLookoutTacticalGraphicsLabels, O::TacticalGraphicsLabelsOffset, u8,
     [](const O& p) { OxDumpBoolean("Tactical Graphics Labels:", p.tacticalGraphicsLabels(), 0); }},
    {O::OxLookoutTacticalGraphics, O::TacticalGraphicsOffset, u8,
     [](const O& p) { OxDumpBoolean("Tactical Graphics:", p.tacticalGraphics(), 0); }},
    {O::OxLookoutShowEmitters, O::ShowEmittersOffset, u8,
     [](const O& p) { OxDumpBoolean("Show Emitters:", p.showEmitters(), 0); }},
    {O::OxLookoutVideoCaptureCommand, O::VideoCaptureCommandOffset, u8,
     [](const O& p) {
         OxInfo->printf("Video Capture Command: ");
         commandLine(theVideoCaptureCommandLines, p.videoCaptureCommand());
     }},
    {O::OxLookoutVideoCaptureFilename, O::VideoCaptureFilenameOffset, O::VideoCaptureFilenameWidth,
     [](const O& p) { OxDumpString("Video Capture Filename:", p.videoCaptureFilename().c_str()); }},
    {O::OxLookoutVideoCaptureDirectory, O::VideoCaptureDirectoryOffset, O::VideoCaptureDirectoryWidth,
     [](const O& p) { OxDumpString("Video Capture Directory:", p.videoCaptureDirectory().c_str()); }},
    {O::OxLookoutVideoCaptureFilenameBase, O::VideoCaptureFilenameBaseOffset, O::VideoCaptureFilenameBaseWidth,
     [](const O& p) { OxDumpString("Video Capture Filename Base:", p.videoCaptureFilenameBase().c_str()); }},
    {O::OxLookoutVideoCaptureRecordInsets, O::VideoCaptureRecordInsetsOffset, u8,
     [](const O& p) { OxDumpBoolean("Video Capture Record Insets:", p.videoCaptureRecordInsets(), 0); }},
    {O::OxLookoutVideoCaptureFramesPerSecond, O::VideoCaptureFramesPerSecondOffset, u16,
     [](const O& p) { OxDumpInteger("Video Capture FPS:", p.videoCaptureFramesPerSecond()); }},
    {O::OxLookoutConstrainToAll, O::ConstrainToAllOffset, u8,
     [](const O& p) { OxDumpBoolean("Constrained To All:", p.constrainedToAll(), 0); }},
    {O::OxLookoutBlockedDistance, O::BlockedDistanceOffset, f64,
     [](const O& p) { OxDumpFloat("Blocked Distance:", p.blockedDistance()); }},
    {O::OxLookoutUseNearClipForBlockedDistance, O::UseNearClipForBlockedDistanceOffset, u8,
     [](const O& p) { OxDumpBoolean("Use Near Clip For Blocked Distance:", p.useNearClipForBlockedDistance(), 0); }},
    {O::OxLookoutFeatureFilename, O::FeatureFilenameOffset, O::FeatureFilenameWidth,
     [](const O& p) { OxDumpString("Feature Filename:", p.featureFilename().c_str()); }},
    {O::OxLookoutFeatureCommand, O::FeatureCommandOffset, u8,
     [](const O& p) {
         OxInfo->printf("Feature Command: ");
         commandLine(theFeatureCommandLines, p.featureCommand());
     }},
};
}

const char* OxEnumString(OxOverlayOption option) { return OxEnumText(theOverlayNames, long(option)); }

const char* OxEnumString(OxSmoothingOption option) { return OxEnumText(theSmoothingNames, long(option)); }

void OxOptionsPdu::dumpPresentBytes(const char* label, int offset, int count) const {
    int present = length() - offset;
    if (present > count) present = count;
    OxDumpHexBytes(label, present > 0 ? packet() + offset : nullptr, present > 0 ? present : 0);
}

void OxOptionsPdu::printData() const {
    OxLookoutControlPdu::printData();
    dumpPresentBytes("Options Bitfield:", PresenceBitsOffset, PresenceFieldWidth);
    if (length() > OldRecordLength) dumpPresentBytes("Options Bitfield2:", PresenceBits2Offset, PresenceFieldWidth);
    // A received record may be shorter than its bits claim: a present option
    // whose field lies outside it is not shown.
    for (const DumpLine& line : theDumpOrder)
        if (optionPresent(line.option) && (line.width == noField || fits(line.offset, line.width)))
            line.print(*this);
}
