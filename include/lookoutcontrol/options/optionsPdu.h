#ifndef LOOKOUTCONTROL_OPTIONSPDU_H
#define LOOKOUTCONTROL_OPTIONSPDU_H

#include <lookoutcontrol/lookoutControlPdu.h>

#include <ts/string.h>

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

    // Double-precision fields (OxNetFloat64).
    static constexpr int LocatorRangeOffset = 40;
    static constexpr int SmoothingPeriodOffset = 48;
    static constexpr int ClampRangeOffset = 56;
    static constexpr int FloorOffset = 64;
    static constexpr int TimeOfDayOffset = 72;
    static constexpr int NearClipOffset = 80;
    static constexpr int FarClipOffset = 88;
    static constexpr int FovOffset = 96;
    static constexpr int NearFogOffset = 104;
    static constexpr int FarFogOffset = 112;
    // 32-bit fields.
    static constexpr int OverlayOffset = 120;            // u32
    static constexpr int SmoothingOffset = 124;          // u32
    static constexpr int AggregateLevelOffset = 128;     // signed 32-bit pattern
    // Bytes 132 and 133 are not written. One-byte flags:
    static constexpr int XrOffset = 134;
    static constexpr int HatLabelsOffset = 135;
    static constexpr int SoundOffset = 136;
    static constexpr int EntityLabelsOffset = 137;
    static constexpr int TrailingEffectsOffset = 138;
    static constexpr int TrajectoryHistoryOffset = 139;
    static constexpr int RecordingOffset = 140;
    static constexpr int AggregateHighestOnlyOffset = 141;
    static constexpr int AggregatesAltitudeControlledOffset = 142;
    static constexpr int NestedAggregatesOffset = 143;
    static constexpr int NestedEntitiesOffset = 144;
    static constexpr int GroundClampingOffset = 145;
    static constexpr int FollowGroundOffset = 146;
    static constexpr int ConstrainWithFloorOffset = 147;
    static constexpr int FogOffset = 148;
    static constexpr int TextureOffset = 149;
    // Bytes 150 and 151 are not written. Fixed-width texts and their widths:
    static constexpr int DatabaseToLoadOffset = 152;
    static constexpr int DatabaseToLoadWidth = 256;
    static constexpr int DateOffset = 408;
    static constexpr int DateWidth = 64;
    static constexpr int TurnrateOffset = 472;           // f32
    static constexpr int StepsizeOffset = 476;           // f32
    static constexpr int CurrentModelSetOffset = 480;
    static constexpr int CurrentModelSetWidth = 32;
    static constexpr int CurrentTextureSetOffset = 512;
    static constexpr int CurrentTextureSetWidth = 32;
    static constexpr int TerrainScaleOffset = 544;       // f32
    static constexpr int ObjectScaleOffset = 548;        // f32
    // One-byte fields:
    static constexpr int SkyDomeOffset = 552;
    static constexpr int CloudsOffset = 553;
    static constexpr int MirroringOffset = 554;
    static constexpr int MirrorMessageEveryFrameOffset = 555;
    static constexpr int BroadcastingOffset = 556;
    static constexpr int ClusteringLabelsOffset = 557;
    static constexpr int TacticalGraphicsLabelsOffset = 558;
    static constexpr int TacticalGraphicsOffset = 559;
    static constexpr int ShowAggregatesOffset = 560;
    static constexpr int ShowEmittersOffset = 561;
    static constexpr int VideoCaptureCommandOffset = 562;
    static constexpr int VideoCaptureRecordInsetsOffset = 563;
    static constexpr int VideoCaptureFramesPerSecondOffset = 564;  // u16
    // Bytes 566 and 567 are not written.
    static constexpr int VideoCaptureFilenameOffset = 568;
    static constexpr int VideoCaptureFilenameWidth = 256;
    static constexpr int VideoCaptureDirectoryOffset = 824;
    static constexpr int VideoCaptureDirectoryWidth = 256;
    static constexpr int VideoCaptureFilenameBaseOffset = 1080;
    static constexpr int VideoCaptureFilenameBaseWidth = 64;
    static constexpr int BlockedDistanceOffset = 1144;   // f64
    static constexpr int ConstrainToAllOffset = 1152;    // u8
    static constexpr int UseNearClipForBlockedDistanceOffset = 1153;  // u8
    // The presence bits 64 and up sit at 1154.
    static constexpr int FeatureFilenameOffset = 1162;
    static constexpr int FeatureFilenameWidth = 256;
    static constexpr int FeatureCommandOffset = 1418;    // u8

    explicit OxOptionsPdu(OxBufferPlaceHolder* holder = nullptr);
    OxOptionsPdu(const OxNetViewControlPdu* bytes, OxBufferPlaceHolder* holder, OxPduFactory* factory);
    OxOptionsPdu(const OxOptionsPdu& other) = default;
    OxOptionsPdu& operator=(const OxOptionsPdu& other) = default;
    // Copies like the base, then the text member.
    OxOptionsPdu& operator=(OxOptionsPdu&& other);
    ~OxOptionsPdu() override;

    // Options 0 to 66; any other index reads false and changes nothing.
    bool optionPresent(int option) const;
    void setOptionPresent(int option);
    void clearOptionPresent(int option);

    OxOverlayOption overlayOption() const;
    void setOverlayOption(OxOverlayOption option);
    double locatorRange() const;
    void setLocatorRange(double range);
    OxSmoothingOption smoothing() const;
    void setSmoothing(OxSmoothingOption option);
    double smoothingPeriod() const;
    void setSmoothingPeriod(double period);
    bool sound() const;
    void setSound(bool on);
    bool entityLabels() const;
    void setEntityLabels(bool on);
    bool trailingEffects() const;
    void setTrailingEffects(bool on);
    bool trajectoryHistory() const;
    void setTrajectoryHistory(bool on);
    bool recording() const;
    void setRecording(bool on);
    int aggregateLevel() const;
    void setAggregateLevel(int level);
    bool aggregateHighestOnly() const;
    void setAggregateHighestOnly(bool on);
    bool aggregatesAltitudeControlled() const;
    void setAggregatesAltitudeControlled(bool on);
    bool nestedAggregates() const;
    void setNestedAggregates(bool on);
    bool nestedEntities() const;
    void setNestedEntities(bool on);
    bool groundClamping() const;
    void setGroundClamping(bool on);
    double clampRange() const;
    void setClampRange(double range);
    bool followGround() const;
    void setFollowGround(bool on);
    bool constrainWithFloor() const;
    void setConstrainWithFloor(bool on);
    double floor() const;
    void setFloor(double floor);
    double timeOfDay() const;
    void setTimeOfDay(double time);
    double nearClip() const;
    void setNearClip(double distance);
    double farClip() const;
    void setFarClip(double distance);
    double fov() const;
    void setFov(double fov);
    bool fog() const;
    void setFog(bool on);
    double nearFog() const;
    void setNearFog(double distance);
    double farFog() const;
    void setFarFog(double distance);
    bool texture() const;
    void setTexture(bool on);
    OxString databaseToLoad() const;
    void setDatabaseToLoad(const OxString& name);
    float stepsize() const;
    void setStepsize(float size);
    float turnrate() const;
    void setTurnrate(float rate);
    OxString date() const;
    void setDate(const OxString& date);
    // Actions: true marks the bit, false clears it (and nothing else).
    bool incrementStepsize() const;
    void setIncrementStepsize(bool on);
    bool incrementTurnrate() const;
    void setIncrementTurnrate(bool on);
    bool decrementStepsize() const;
    void setDecrementStepsize(bool on);
    bool decrementTurnrate() const;
    void setDecrementTurnrate(bool on);
    bool xr() const;
    void setXr(bool on);
    bool hatLabels() const;
    void setHatLabels(bool on);
    bool showNextModelSet() const;
    void setShowNextModelSet(bool on);
    bool showPrevModelSet() const;
    void setShowPrevModelSet(bool on);
    OxString currentModelSet() const;
    void setCurrentModelSet(const OxString& name);
    bool showPrevTextureSet() const;
    void setShowPrevTextureSet(bool on);
    bool showNextTextureSet() const;
    void setShowNextTextureSet(bool on);
    OxString currentTextureSet() const;
    void setCurrentTextureSet(const OxString& name);
    // Taken as double, carried in single precision.
    double terrainScale() const;
    void setTerrainScale(double scale);
    double objectScale() const;
    void setObjectScale(double scale);
    bool clouds() const;
    void setClouds(bool on);
    bool skyDome() const;
    void setSkyDome(bool on);
    bool exit() const;
    void setExit(bool on);
    bool mirroring() const;
    void setMirroring(bool on);
    bool mirrorMessageEveryFrame() const;
    void setMirrorMessageEveryFrame(bool on);
    bool broadcasting() const;
    void setBroadcasting(bool on);
    bool clusteringLabels() const;
    void setClusteringLabels(bool on);
    bool tacticalGraphicsLabels() const;
    void setTacticalGraphicsLabels(bool on);
    bool tacticalGraphics() const;
    void setTacticalGraphics(bool on);
    bool showAggregates() const;
    void setShowAggregates(bool on);
    bool showEmitters() const;
    void setShowEmitters(bool on);
    OxLookoutControlVideoCaptureCommand videoCaptureCommand() const;
    void setVideoCaptureCommand(OxLookoutControlVideoCaptureCommand command);
    OxString videoCaptureFilename() const;
    void setVideoCaptureFilename(const OxString& name);
    OxString videoCaptureDirectory() const;
    void setVideoCaptureDirectory(const OxString& directory);
    OxString videoCaptureFilenameBase() const;
    void setVideoCaptureFilenameBase(const OxString& base);
    bool videoCaptureRecordInsets() const;
    void setVideoCaptureRecordInsets(bool on);
    // Keeps the low 16 bits.
    int videoCaptureFramesPerSecond() const;
    void setVideoCaptureFramesPerSecond(int framesPerSecond);
    bool constrainedToAll() const;
    void setConstrainToAll(bool on);
    double blockedDistance() const;
    void setBlockedDistance(double distance);
    bool useNearClipForBlockedDistance() const;
    void setUseNearClipForBlockedDistance(bool on);
    OxString featureFilename() const;
    void setFeatureFilename(const OxString& name);
    OxLookoutControlFeatureCommand featureCommand() const;
    void setFeatureCommand(OxLookoutControlFeatureCommand command);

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

    // Writes a field and marks its option, or does nothing when the field
    // lies outside the record.
    template <typename F, typename V>
    void setOption(int option, int offset, const V& value) {
        if (!wireField<F>(offset)) return;
        setFieldValue<F>(offset, value);
        setOptionPresent(option);
    }
    void setFlag(int option, int offset, bool on);
    bool flag(int offset) const;
    void setAction(int option, bool on);
    // Fixed-width texts: written like strncpy at the width, read up to the
    // first zero byte or the width, whichever comes first.
    void setTextField(int option, int offset, int width, const OxString& text);
    OxString textField(int offset, int width) const;

    // The first count bytes at offset that lie inside the record, dumped.
    void dumpPresentBytes(const char* label, int offset, int count) const;

    mutable OxString myHexText;
};

#endif
