// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_OPTIONSPDU_H
#define LOOKOUTCONTROL_OPTIONSPDU_H

#include <lookoutcontrol/returnSlot.h>
#include <lookoutcontrol/lookoutControlPdu.h>

#include <ts/numeric.h>
#include <ts/string.h>

#include <cstdint>
#include <cstring>

// Presence bits 0 to 27 of the options record; bits 28 to 66 are constants
// of OxOptionsPdu.
enum OxLookoutOption : int {
    OxLookoutOverlay = 0,
    OxLookoutLocatorRange = 1,
    OxLookoutSmoothing = 2,
    OxLookoutSmoothingPeriod = 3,
    OxLookoutSound = 4,
    OxLookoutEntityLabels = 5,
    OxLookoutTrailingEffects = 6,
    OxLookoutTrajectoryHistory = 7,
    OxLookoutRecording = 8,
    OxLookoutAggregateLevel = 9,
    OxLookoutAggregateHighestOnly = 10,
    OxLookoutAggregatesAltitudeControlled = 11,
    OxLookoutNestedAggregates = 12,
    OxLookoutNestedEntities = 13,
    OxLookoutGroundClamping = 14,
    OxLookoutClampRange = 15,
    OxLookoutFollowGround = 16,
    OxLookoutConstrainWithFloor = 17,
    OxLookoutFloor = 18,
    OxLookoutTimeOfDay = 19,
    OxLookoutNearClip = 20,
    OxLookoutFarClip = 21,
    OxLookoutFov = 22,
    OxLookoutFog = 23,
    OxLookoutNearFog = 24,
    OxLookoutFarFog = 25,
    OxLookoutTexture = 26,
    OxLookoutDatabaseToLoad = 27,
};

// The overlay setting (a u32 on the wire, so any value reads back as sent).
enum OxOverlayOption : unsigned {
    OxOverlayOff = 0,
    OxOverlayOn = 1,
};

// The smoothing setting (a u32 on the wire, so any value reads back as sent).
enum OxSmoothingOption : unsigned {
    OxSmoothingOff = 0,
    OxSmoothingOn = 1,
};

// The names of the values; "UnknownEnum" for a value without one.
const char* OxEnumString(OxOverlayOption option);
const char* OxEnumString(OxSmoothingOption option);

// A one-byte flag in a record: written as 1 or 0, read as set when not 0.
class OxNetFlag {
public:
    OxNetFlag& operator=(bool on) {
        myByte = on ? 1 : 0;
        return *this;
    }
    operator bool() const { return myByte != 0; }
private:
    uint8_t myByte;
};
static_assert(sizeof(OxNetFlag) == 1, "wire field layout");

// A text of Width bytes in a record: written like strncpy at the width (a
// text that fills it has no terminator), read up to the first zero byte or
// the width, whichever comes first.
template <int Width>
class OxNetFixedText {
public:
    OxNetFixedText& operator=(const OxString& text) {
        std::size_t used = strnlen(text.c_str(), std::size_t(Width));
        std::memcpy(myText, text.c_str(), used);
        std::memset(myText + used, 0, std::size_t(Width) - used);
        return *this;
    }
    operator OxString() const { return OxString(myText, std::size_t(Width)); }
private:
    char myText[Width];
};

// A setting of the options record: the presence bit it owns and where its
// field of wire type W sits.
template <typename W>
struct OxOptionField {
    static constexpr int width = int(sizeof(W));
    int bit;
    int offset;
    constexpr OxRecordField<W> field() const { return OxRecordField<W>{offset}; }
};

// Viewer settings and one-shot actions (command 11). Every setting has a
// presence bit and the viewer applies only those present; an action is a bit
// alone. Bits 0 to 63 lie in the 8 bytes at 32, bits 64 and up in the 8
// bytes at 1154, least significant bit first. Records of 1154 bytes (an older
// layout) end before the second presence field. A field or bit outside the
// record reads as neutral and is not written, and a setter whose field lies
// outside does not mark the option present.
class OxOptionsPdu : public OxLookoutControlPdu {
public:
    static constexpr int RecordLength = 1419;
    static constexpr int OldRecordLength = 1154;

    // Presence bits 28 to 66 (bit 65 is not used).
    static constexpr int OxLookoutStepsize = 28;
    static constexpr int OxLookoutTurnrate = 29;
    static constexpr int OxLookoutDate = 30;
    static constexpr int OxLookoutIncStepsize = 31;
    static constexpr int OxLookoutIncTurnrate = 32;
    static constexpr int OxLookoutDecStepsize = 33;
    static constexpr int OxLookoutDecTurnrate = 34;
    static constexpr int OxLookoutXREnabled = 35;
    static constexpr int OxLookoutHATenabled = 36;
    static constexpr int OxLookoutNextModelSet = 37;
    static constexpr int OxLookoutPrevModelSet = 38;
    static constexpr int OxLookoutSetCurrentModelSet = 39;
    static constexpr int OxLookoutPrevTextureSet = 40;
    static constexpr int OxLookoutNextTextureSet = 41;
    static constexpr int OxLookoutSetCurrentTextureSet = 42;
    static constexpr int OxLookoutTerrainScale = 43;
    static constexpr int OxLookoutObjectScale = 44;
    static constexpr int OxLookoutClouds = 45;
    static constexpr int OxLookoutSkyDome = 46;
    static constexpr int OxLookoutExit = 47;
    static constexpr int OxLookoutMirroring = 48;
    // Mirror-every-frame and broadcasting share one bit: either marks both.
    static constexpr int OxLookoutMirrorMessageEveryFrame = 49;
    static constexpr int OxLookoutBroadcasting = 49;
    static constexpr int OxLookoutClusteringLabels = 50;
    static constexpr int OxLookoutTacticalGraphicsLabels = 51;
    static constexpr int OxLookoutTacticalGraphics = 52;
    static constexpr int OxLookoutShowAggregates = 53;
    static constexpr int OxLookoutShowEmitters = 54;
    static constexpr int OxLookoutVideoCaptureCommand = 55;
    static constexpr int OxLookoutVideoCaptureFilename = 56;
    static constexpr int OxLookoutVideoCaptureDirectory = 57;
    static constexpr int OxLookoutVideoCaptureFilenameBase = 58;
    static constexpr int OxLookoutVideoCaptureRecordInsets = 59;
    static constexpr int OxLookoutVideoCaptureFramesPerSecond = 60;
    static constexpr int OxLookoutConstrainToAll = 61;
    static constexpr int OxLookoutBlockedDistance = 62;
    static constexpr int OxLookoutUseNearClipForBlockedDistance = 63;
    static constexpr int OxLookoutFeatureFilename = 64;
    static constexpr int OxLookoutFeatureCommand = 66;
    static constexpr int LastOption = 66;

    // One byte on the wire; any received value reads back unchanged.
    enum OxLookoutControlVideoCaptureCommand : int {
        OxVideoCaptureStop = 0,
        OxVideoCapturePause = 1,
        OxVideoCaptureUnpause = 2,
        OxVideoCaptureRecord = 3,
    };
    enum OxLookoutControlFeatureCommand : int {
        OxLoadFeatures = 0,
        OxClearFeatures = 1,
    };

    // Presence fields: 8 bytes each.
    static constexpr int PresenceBitsOffset = 32;        // bits 0 to 63
    static constexpr int PresenceBits2Offset = 1154;     // bits 64 to 127
    static constexpr int PresenceFieldWidth = 8;

    // The settings: each with the presence bit it owns, then its offset.
    static constexpr OxOptionField<OxNetFloat64> LocatorRange{OxLookoutLocatorRange, 40};
    static constexpr OxOptionField<OxNetFloat64> SmoothingPeriod{OxLookoutSmoothingPeriod, 48};
    static constexpr OxOptionField<OxNetFloat64> ClampRange{OxLookoutClampRange, 56};
    static constexpr OxOptionField<OxNetFloat64> Floor{OxLookoutFloor, 64};
    static constexpr OxOptionField<OxNetFloat64> TimeOfDay{OxLookoutTimeOfDay, 72};
    static constexpr OxOptionField<OxNetFloat64> NearClip{OxLookoutNearClip, 80};
    static constexpr OxOptionField<OxNetFloat64> FarClip{OxLookoutFarClip, 88};
    static constexpr OxOptionField<OxNetFloat64> Fov{OxLookoutFov, 96};
    static constexpr OxOptionField<OxNetFloat64> NearFog{OxLookoutNearFog, 104};
    static constexpr OxOptionField<OxNetFloat64> FarFog{OxLookoutFarFog, 112};
    static constexpr OxOptionField<OxNetU32> Overlay{OxLookoutOverlay, 120};
    static constexpr OxOptionField<OxNetU32> Smoothing{OxLookoutSmoothing, 124};
    static constexpr OxOptionField<OxNetInt32> AggregateLevel{OxLookoutAggregateLevel, 128};
    // Bytes 132 and 133 are not written.
    static constexpr OxOptionField<OxNetFlag> Xr{OxLookoutXREnabled, 134};
    static constexpr OxOptionField<OxNetFlag> HatLabels{OxLookoutHATenabled, 135};
    static constexpr OxOptionField<OxNetFlag> Sound{OxLookoutSound, 136};
    static constexpr OxOptionField<OxNetFlag> EntityLabels{OxLookoutEntityLabels, 137};
    static constexpr OxOptionField<OxNetFlag> TrailingEffects{OxLookoutTrailingEffects, 138};
    static constexpr OxOptionField<OxNetFlag> TrajectoryHistory{OxLookoutTrajectoryHistory, 139};
    static constexpr OxOptionField<OxNetFlag> Recording{OxLookoutRecording, 140};
    static constexpr OxOptionField<OxNetFlag> AggregateHighestOnly{OxLookoutAggregateHighestOnly, 141};
    static constexpr OxOptionField<OxNetFlag> AggregatesAltitudeControlled{OxLookoutAggregatesAltitudeControlled, 142};
    static constexpr OxOptionField<OxNetFlag> NestedAggregates{OxLookoutNestedAggregates, 143};
    static constexpr OxOptionField<OxNetFlag> NestedEntities{OxLookoutNestedEntities, 144};
    static constexpr OxOptionField<OxNetFlag> GroundClamping{OxLookoutGroundClamping, 145};
    static constexpr OxOptionField<OxNetFlag> FollowGround{OxLookoutFollowGround, 146};
    static constexpr OxOptionField<OxNetFlag> ConstrainWithFloor{OxLookoutConstrainWithFloor, 147};
    static constexpr OxOptionField<OxNetFlag> Fog{OxLookoutFog, 148};
    static constexpr OxOptionField<OxNetFlag> Texture{OxLookoutTexture, 149};
    // Bytes 150 and 151 are not written.
    static constexpr OxOptionField<OxNetFixedText<256>> DatabaseToLoad{OxLookoutDatabaseToLoad, 152};
    static constexpr OxOptionField<OxNetFixedText<64>> Date{OxLookoutDate, 408};
    static constexpr OxOptionField<OxNetFloat32> Turnrate{OxLookoutTurnrate, 472};
    static constexpr OxOptionField<OxNetFloat32> Stepsize{OxLookoutStepsize, 476};
    static constexpr OxOptionField<OxNetFixedText<32>> CurrentModelSet{OxLookoutSetCurrentModelSet, 480};
    static constexpr OxOptionField<OxNetFixedText<32>> CurrentTextureSet{OxLookoutSetCurrentTextureSet, 512};
    static constexpr OxOptionField<OxNetFloat32> TerrainScale{OxLookoutTerrainScale, 544};
    static constexpr OxOptionField<OxNetFloat32> ObjectScale{OxLookoutObjectScale, 548};
    static constexpr OxOptionField<OxNetFlag> SkyDome{OxLookoutSkyDome, 552};
    static constexpr OxOptionField<OxNetFlag> Clouds{OxLookoutClouds, 553};
    static constexpr OxOptionField<OxNetFlag> Mirroring{OxLookoutMirroring, 554};
    static constexpr OxOptionField<OxNetFlag> MirrorMessageEveryFrame{OxLookoutMirrorMessageEveryFrame, 555};
    static constexpr OxOptionField<OxNetFlag> Broadcasting{OxLookoutBroadcasting, 556};
    static constexpr OxOptionField<OxNetFlag> ClusteringLabels{OxLookoutClusteringLabels, 557};
    static constexpr OxOptionField<OxNetFlag> TacticalGraphicsLabels{OxLookoutTacticalGraphicsLabels, 558};
    static constexpr OxOptionField<OxNetFlag> TacticalGraphics{OxLookoutTacticalGraphics, 559};
    static constexpr OxOptionField<OxNetFlag> ShowAggregates{OxLookoutShowAggregates, 560};
    static constexpr OxOptionField<OxNetFlag> ShowEmitters{OxLookoutShowEmitters, 561};
    static constexpr OxOptionField<uint8_t> VideoCaptureCommand{OxLookoutVideoCaptureCommand, 562};
    static constexpr OxOptionField<OxNetFlag> VideoCaptureRecordInsets{OxLookoutVideoCaptureRecordInsets, 563};
    static constexpr OxOptionField<OxNetU16> VideoCaptureFramesPerSecond{OxLookoutVideoCaptureFramesPerSecond, 564};
    // Bytes 566 and 567 are not written.
    static constexpr OxOptionField<OxNetFixedText<256>> VideoCaptureFilename{OxLookoutVideoCaptureFilename, 568};
    static constexpr OxOptionField<OxNetFixedText<256>> VideoCaptureDirectory{OxLookoutVideoCaptureDirectory, 824};
    static constexpr OxOptionField<OxNetFixedText<64>> VideoCaptureFilenameBase{OxLookoutVideoCaptureFilenameBase,
                                                                                1080};
    static constexpr OxOptionField<OxNetFloat64> BlockedDistance{OxLookoutBlockedDistance, 1144};
    static constexpr OxOptionField<OxNetFlag> ConstrainToAll{OxLookoutConstrainToAll, 1152};
    static constexpr OxOptionField<OxNetFlag> UseNearClipForBlockedDistance{OxLookoutUseNearClipForBlockedDistance,
                                                                           1153};
    // The presence bits 64 and up sit at 1154.
    static constexpr OxOptionField<OxNetFixedText<256>> FeatureFilename{OxLookoutFeatureFilename, 1162};
    static constexpr OxOptionField<uint8_t> FeatureCommand{OxLookoutFeatureCommand, 1418};

    explicit OxOptionsPdu(OxBufferPlaceHolder* holder = nullptr);
    OxOptionsPdu(OxReceivedPdu bytes, OxBufferPlaceHolder* holder, OxPduFactory* factory)
        : OxLookoutControlPdu(bytes, holder, factory) {}
    OxOptionsPdu(const OxOptionsPdu& other) = default;
    OxOptionsPdu& operator=(const OxOptionsPdu& other) = default;
    // Copies like the base, then the text member.
    OxOptionsPdu& operator=(OxOptionsPdu&& other);
    ~OxOptionsPdu() override = default;

    // Options 0 to 66; any other index reads false and changes nothing.
    bool optionPresent(int option) const;
    void setOptionPresent(int option);
    void clearOptionPresent(int option);

    OxOverlayOption overlayOption() const { return OxOverlayOption(get(Overlay, uint32_t(0))); }
    void setOverlayOption(OxOverlayOption option) { set(Overlay, uint32_t(option)); }
    double locatorRange() const { return get(LocatorRange, 0.0); }
    void setLocatorRange(double range) { set(LocatorRange, range); }
    OxSmoothingOption smoothing() const { return OxSmoothingOption(get(Smoothing, uint32_t(0))); }
    void setSmoothing(OxSmoothingOption option) { set(Smoothing, uint32_t(option)); }
    double smoothingPeriod() const { return get(SmoothingPeriod, 0.0); }
    void setSmoothingPeriod(double period) { set(SmoothingPeriod, period); }
    bool sound() const { return get(Sound, false); }
    void setSound(bool on) { set(Sound, on); }
    bool entityLabels() const { return get(EntityLabels, false); }
    void setEntityLabels(bool on) { set(EntityLabels, on); }
    bool trailingEffects() const { return get(TrailingEffects, false); }
    void setTrailingEffects(bool on) { set(TrailingEffects, on); }
    bool trajectoryHistory() const { return get(TrajectoryHistory, false); }
    void setTrajectoryHistory(bool on) { set(TrajectoryHistory, on); }
    bool recording() const { return get(Recording, false); }
    void setRecording(bool on) { set(Recording, on); }
    int aggregateLevel() const { return get(AggregateLevel, int32_t(0)); }
    void setAggregateLevel(int level) { set(AggregateLevel, int32_t(level)); }
    bool aggregateHighestOnly() const { return get(AggregateHighestOnly, false); }
    void setAggregateHighestOnly(bool on) { set(AggregateHighestOnly, on); }
    bool aggregatesAltitudeControlled() const { return get(AggregatesAltitudeControlled, false); }
    void setAggregatesAltitudeControlled(bool on) { set(AggregatesAltitudeControlled, on); }
    bool nestedAggregates() const { return get(NestedAggregates, false); }
    void setNestedAggregates(bool on) { set(NestedAggregates, on); }
    bool nestedEntities() const { return get(NestedEntities, false); }
    void setNestedEntities(bool on) { set(NestedEntities, on); }
    bool groundClamping() const { return get(GroundClamping, false); }
    void setGroundClamping(bool on) { set(GroundClamping, on); }
    double clampRange() const { return get(ClampRange, 0.0); }
    void setClampRange(double range) { set(ClampRange, range); }
    bool followGround() const { return get(FollowGround, false); }
    void setFollowGround(bool on) { set(FollowGround, on); }
    bool constrainWithFloor() const { return get(ConstrainWithFloor, false); }
    void setConstrainWithFloor(bool on) { set(ConstrainWithFloor, on); }
    double floor() const { return get(Floor, 0.0); }
    void setFloor(double floor) { set(Floor, floor); }
    double timeOfDay() const { return get(TimeOfDay, 0.0); }
    void setTimeOfDay(double time) { set(TimeOfDay, time); }
    double nearClip() const { return get(NearClip, 0.0); }
    void setNearClip(double distance) { set(NearClip, distance); }
    double farClip() const { return get(FarClip, 0.0); }
    void setFarClip(double distance) { set(FarClip, distance); }
    double fov() const { return get(Fov, 0.0); }
    void setFov(double fov) { set(Fov, fov); }
    bool fog() const { return get(Fog, false); }
    void setFog(bool on) { set(Fog, on); }
    double nearFog() const { return get(NearFog, 0.0); }
    void setNearFog(double distance) { set(NearFog, distance); }
    double farFog() const { return get(FarFog, 0.0); }
    void setFarFog(double distance) { set(FarFog, distance); }
    bool texture() const { return get(Texture, false); }
    void setTexture(bool on) { set(Texture, on); }
    OxString databaseToLoad() const { return get(DatabaseToLoad, OxString()); }
    void setDatabaseToLoad(const OxString& name) { set(DatabaseToLoad, name); }
    float stepsize() const { return get(Stepsize, 0.0f); }
    void setStepsize(float size) { set(Stepsize, size); }
    float turnrate() const { return get(Turnrate, 0.0f); }
    void setTurnrate(float rate) { set(Turnrate, rate); }
    OxString date() const { return get(Date, OxString()); }
    void setDate(const OxString& date) { set(Date, date); }
    // Actions: true marks the bit, false clears it (and nothing else).
    bool incrementStepsize() const { return optionPresent(OxLookoutIncStepsize); }
    void setIncrementStepsize(bool on) { setAction(OxLookoutIncStepsize, on); }
    bool incrementTurnrate() const { return optionPresent(OxLookoutIncTurnrate); }
    void setIncrementTurnrate(bool on) { setAction(OxLookoutIncTurnrate, on); }
    bool decrementStepsize() const { return optionPresent(OxLookoutDecStepsize); }
    void setDecrementStepsize(bool on) { setAction(OxLookoutDecStepsize, on); }
    bool decrementTurnrate() const { return optionPresent(OxLookoutDecTurnrate); }
    void setDecrementTurnrate(bool on) { setAction(OxLookoutDecTurnrate, on); }
    bool xr() const { return get(Xr, false); }
    void setXr(bool on) { set(Xr, on); }
    bool hatLabels() const { return get(HatLabels, false); }
    void setHatLabels(bool on) { set(HatLabels, on); }
    bool showNextModelSet() const { return optionPresent(OxLookoutNextModelSet); }
    void setShowNextModelSet(bool on) { setAction(OxLookoutNextModelSet, on); }
    bool showPrevModelSet() const { return optionPresent(OxLookoutPrevModelSet); }
    void setShowPrevModelSet(bool on) { setAction(OxLookoutPrevModelSet, on); }
    OxString currentModelSet() const { return get(CurrentModelSet, OxString()); }
    void setCurrentModelSet(const OxString& name) { set(CurrentModelSet, name); }
    bool showPrevTextureSet() const { return optionPresent(OxLookoutPrevTextureSet); }
    void setShowPrevTextureSet(bool on) { setAction(OxLookoutPrevTextureSet, on); }
    bool showNextTextureSet() const { return optionPresent(OxLookoutNextTextureSet); }
    void setShowNextTextureSet(bool on) { setAction(OxLookoutNextTextureSet, on); }
    OxString currentTextureSet() const { return get(CurrentTextureSet, OxString()); }
    void setCurrentTextureSet(const OxString& name) { set(CurrentTextureSet, name); }
    // Taken as double, carried in single precision.
    double terrainScale() const { return get(TerrainScale, 0.0f); }
    void setTerrainScale(double scale) { set(TerrainScale, OxNarrowToFloat(scale)); }
    double objectScale() const { return get(ObjectScale, 0.0f); }
    void setObjectScale(double scale) { set(ObjectScale, OxNarrowToFloat(scale)); }
    bool clouds() const { return get(Clouds, false); }
    void setClouds(bool on) { set(Clouds, on); }
    bool skyDome() const { return get(SkyDome, false); }
    void setSkyDome(bool on) { set(SkyDome, on); }
    bool exit() const { return optionPresent(OxLookoutExit); }
    void setExit(bool on) { setAction(OxLookoutExit, on); }
    bool mirroring() const { return get(Mirroring, false); }
    void setMirroring(bool on) { set(Mirroring, on); }
    bool mirrorMessageEveryFrame() const { return get(MirrorMessageEveryFrame, false); }
    void setMirrorMessageEveryFrame(bool on) { set(MirrorMessageEveryFrame, on); }
    bool broadcasting() const { return get(Broadcasting, false); }
    void setBroadcasting(bool on) { set(Broadcasting, on); }
    bool clusteringLabels() const { return get(ClusteringLabels, false); }
    void setClusteringLabels(bool on) { set(ClusteringLabels, on); }
    bool tacticalGraphicsLabels() const { return get(TacticalGraphicsLabels, false); }
    void setTacticalGraphicsLabels(bool on) { set(TacticalGraphicsLabels, on); }
    bool tacticalGraphics() const { return get(TacticalGraphics, false); }
    void setTacticalGraphics(bool on) { set(TacticalGraphics, on); }
    bool showAggregates() const { return get(ShowAggregates, false); }
    void setShowAggregates(bool on) { set(ShowAggregates, on); }
    bool showEmitters() const { return get(ShowEmitters, false); }
    void setShowEmitters(bool on) { set(ShowEmitters, on); }
    OxLookoutControlVideoCaptureCommand videoCaptureCommand() const {
        return OxLookoutControlVideoCaptureCommand(get(VideoCaptureCommand, uint8_t(0)));
    }
    void setVideoCaptureCommand(OxLookoutControlVideoCaptureCommand command) {
        set(VideoCaptureCommand, uint8_t(command));
    }
    OxString videoCaptureFilename() const { return get(VideoCaptureFilename, OxString()); }
    void setVideoCaptureFilename(const OxString& name) { set(VideoCaptureFilename, name); }
    OxString videoCaptureDirectory() const { return get(VideoCaptureDirectory, OxString()); }
    void setVideoCaptureDirectory(const OxString& directory) { set(VideoCaptureDirectory, directory); }
    OxString videoCaptureFilenameBase() const { return get(VideoCaptureFilenameBase, OxString()); }
    void setVideoCaptureFilenameBase(const OxString& base) { set(VideoCaptureFilenameBase, base); }
    bool videoCaptureRecordInsets() const { return get(VideoCaptureRecordInsets, false); }
    void setVideoCaptureRecordInsets(bool on) { set(VideoCaptureRecordInsets, on); }
    // Keeps the low 16 bits.
    int videoCaptureFramesPerSecond() const { return get(VideoCaptureFramesPerSecond, uint16_t(0)); }
    void setVideoCaptureFramesPerSecond(int framesPerSecond) {
        set(VideoCaptureFramesPerSecond, uint16_t(framesPerSecond & 0xFFFF));
    }
    bool constrainedToAll() const { return get(ConstrainToAll, false); }
    void setConstrainToAll(bool on) { set(ConstrainToAll, on); }
    double blockedDistance() const { return get(BlockedDistance, 0.0); }
    void setBlockedDistance(double distance) { set(BlockedDistance, distance); }
    bool useNearClipForBlockedDistance() const { return get(UseNearClipForBlockedDistance, false); }
    void setUseNearClipForBlockedDistance(bool on) { set(UseNearClipForBlockedDistance, on); }
    OxString featureFilename() const { return get(FeatureFilename, OxString()); }
    void setFeatureFilename(const OxString& name) { set(FeatureFilename, name); }
    OxLookoutControlFeatureCommand featureCommand() const {
        return OxLookoutControlFeatureCommand(get(FeatureCommand, uint8_t(0)));
    }
    void setFeatureCommand(OxLookoutControlFeatureCommand command) { set(FeatureCommand, uint8_t(command)); }

    void printData() const override;
    // Every byte of the record as two lower-case hex digits, kept in a
    // member of its own (the base's text buffer is far too small).
    const char* string() const override;
    // Rebuilds the record from such a text. The record changes only when
    // every digit pair used is hexadecimal, the text holds at least the
    // header and the first presence field and no more than one record can
    // hold, and the encoded length field lies between those bounds and the
    // bytes given; otherwise it stays as it was.
    void setFromString(const char* text) override;

private:
    // The byte and mask of an option's presence bit; false when the index is
    // not an option or the bit lies outside the record.
    bool presenceBit(int option, int& byteOffset, unsigned char& mask) const;

    // A setting's value, or the neutral value when its field lies outside
    // the record.
    template <typename W, typename V>
    V get(const OxOptionField<W>& option, V neutral) const {
        return OxLookoutControlPdu::get(option.field(), neutral);
    }
    // Writes a setting and marks its bit, or does nothing when its field lies
    // outside the record.
    template <typename W, typename V>
    void set(const OxOptionField<W>& option, const V& value) {
        if (!holds(option.field())) return;
        OxLookoutControlPdu::set(option.field(), value);
        setOptionPresent(option.bit);
    }
    void setAction(int option, bool on);

    // The first count bytes at offset that lie inside the record, dumped.
    void dumpPresentBytes(const char* label, int offset, int count) const;

    mutable OxReturnSlot<OxString> myHexText;
};

#endif
