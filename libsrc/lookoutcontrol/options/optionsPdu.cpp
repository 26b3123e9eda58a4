#include <lookoutcontrol/options/optionsPdu.h>

#include <ts/numeric.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

OxOptionsPdu::OxOptionsPdu(OxBufferPlaceHolder* holder) {
    initPdu(RecordLength, holder);
    setViewerCommand(OxViewerOptions);
}

OxOptionsPdu::OxOptionsPdu(const OxNetViewControlPdu* bytes, OxBufferPlaceHolder* holder, OxPduFactory* factory) {
    initPdu(bytes, holder, factory);
}

OxOptionsPdu& OxOptionsPdu::operator=(OxOptionsPdu&& other) {
    OxLookoutControlPdu::operator=(static_cast<OxLookoutControlPdu&&>(other));
    myHexText = other.myHexText;
    return *this;
}

OxOptionsPdu::~OxOptionsPdu() = default;

// ---- presence bits

bool OxOptionsPdu::presenceBit(int option, int& byteOffset, unsigned char& mask) const {
    if (option < 0 || option > LastOption) return false;
    constexpr int bitsPerField = PresenceFieldWidth * 8;
    int field = option < bitsPerField ? PresenceBitsOffset : PresenceBits2Offset;
    int bit = option % bitsPerField;
    byteOffset = field + bit / 8;
    mask = (unsigned char)(1u << (bit % 8));
    return fits(byteOffset, 1);
}

bool OxOptionsPdu::optionPresent(int option) const {
    int offset;
    unsigned char mask;
    return presenceBit(option, offset, mask) && (packet()[offset] & mask) != 0;
}

void OxOptionsPdu::setOptionPresent(int option) {
    int offset;
    unsigned char mask;
    if (presenceBit(option, offset, mask)) packet()[offset] |= mask;
}

void OxOptionsPdu::clearOptionPresent(int option) {
    int offset;
    unsigned char mask;
    if (presenceBit(option, offset, mask)) packet()[offset] &= (unsigned char)~mask;
}

// ---- field helpers

void OxOptionsPdu::setFlag(int option, int offset, bool on) {
    setOption<unsigned char>(option, offset, (unsigned char)(on ? 1 : 0));
}

bool OxOptionsPdu::flag(int offset) const { return fieldValue<unsigned char>(offset, (unsigned char)0) != 0; }

void OxOptionsPdu::setAction(int option, bool on) {
    if (on) setOptionPresent(option);
    else clearOptionPresent(option);
}

void OxOptionsPdu::setTextField(int option, int offset, int width, const OxString& text) {
    if (!fits(offset, width)) return;
    std::strncpy(reinterpret_cast<char*>(packet() + offset), text.c_str(), std::size_t(width));
    setOptionPresent(option);
}

OxString OxOptionsPdu::textField(int offset, int width) const {
    if (!fits(offset, width)) return OxString();
    return OxString(reinterpret_cast<const char*>(packet() + offset), std::size_t(width));
}

// ---- options, in the order of their bits

OxOverlayOption OxOptionsPdu::overlayOption() const {
    return OxOverlayOption(fieldValue<OxNetU32>(OverlayOffset, uint32_t(0)));
}
void OxOptionsPdu::setOverlayOption(OxOverlayOption option) {
    setOption<OxNetU32>(OxLookoutOverlay, OverlayOffset, uint32_t(option));
}

double OxOptionsPdu::locatorRange() const { return fieldValue<OxNetFloat64>(LocatorRangeOffset, 0.0); }
void OxOptionsPdu::setLocatorRange(double range) {
    setOption<OxNetFloat64>(OxLookoutLocatorRange, LocatorRangeOffset, range);
}

OxSmoothingOption OxOptionsPdu::smoothing() const {
    return OxSmoothingOption(fieldValue<OxNetU32>(SmoothingOffset, uint32_t(0)));
}
void OxOptionsPdu::setSmoothing(OxSmoothingOption option) {
    setOption<OxNetU32>(OxLookoutSmoothing, SmoothingOffset, uint32_t(option));
}

double OxOptionsPdu::smoothingPeriod() const { return fieldValue<OxNetFloat64>(SmoothingPeriodOffset, 0.0); }
void OxOptionsPdu::setSmoothingPeriod(double period) {
    setOption<OxNetFloat64>(OxLookoutSmoothingPeriod, SmoothingPeriodOffset, period);
}

bool OxOptionsPdu::sound() const { return flag(SoundOffset); }
void OxOptionsPdu::setSound(bool on) { setFlag(OxLookoutSound, SoundOffset, on); }

bool OxOptionsPdu::entityLabels() const { return flag(EntityLabelsOffset); }
void OxOptionsPdu::setEntityLabels(bool on) { setFlag(OxLookoutEntityLabels, EntityLabelsOffset, on); }

bool OxOptionsPdu::trailingEffects() const { return flag(TrailingEffectsOffset); }
void OxOptionsPdu::setTrailingEffects(bool on) { setFlag(OxLookoutTrailingEffects, TrailingEffectsOffset, on); }

bool OxOptionsPdu::trajectoryHistory() const { return flag(TrajectoryHistoryOffset); }
void OxOptionsPdu::setTrajectoryHistory(bool on) {
    setFlag(OxLookoutTrajectoryHistory, TrajectoryHistoryOffset, on);
}

bool OxOptionsPdu::recording() const { return flag(RecordingOffset); }
void OxOptionsPdu::setRecording(bool on) { setFlag(OxLookoutRecording, RecordingOffset, on); }

int OxOptionsPdu::aggregateLevel() const { return fieldValue<OxNetInt32>(AggregateLevelOffset, int32_t(0)); }
void OxOptionsPdu::setAggregateLevel(int level) {
    setOption<OxNetInt32>(OxLookoutAggregateLevel, AggregateLevelOffset, int32_t(level));
}

bool OxOptionsPdu::aggregateHighestOnly() const { return flag(AggregateHighestOnlyOffset); }
void OxOptionsPdu::setAggregateHighestOnly(bool on) {
    setFlag(OxLookoutAggregateHighestOnly, AggregateHighestOnlyOffset, on);
}

bool OxOptionsPdu::aggregatesAltitudeControlled() const { return flag(AggregatesAltitudeControlledOffset); }
void OxOptionsPdu::setAggregatesAltitudeControlled(bool on) {
    setFlag(OxLookoutAggregatesAltitudeControlled, AggregatesAltitudeControlledOffset, on);
}

bool OxOptionsPdu::nestedAggregates() const { return flag(NestedAggregatesOffset); }
void OxOptionsPdu::setNestedAggregates(bool on) { setFlag(OxLookoutNestedAggregates, NestedAggregatesOffset, on); }

bool OxOptionsPdu::nestedEntities() const { return flag(NestedEntitiesOffset); }
void OxOptionsPdu::setNestedEntities(bool on) { setFlag(OxLookoutNestedEntities, NestedEntitiesOffset, on); }

bool OxOptionsPdu::groundClamping() const { return flag(GroundClampingOffset); }
void OxOptionsPdu::setGroundClamping(bool on) { setFlag(OxLookoutGroundClamping, GroundClampingOffset, on); }

double OxOptionsPdu::clampRange() const { return fieldValue<OxNetFloat64>(ClampRangeOffset, 0.0); }
void OxOptionsPdu::setClampRange(double range) {
    setOption<OxNetFloat64>(OxLookoutClampRange, ClampRangeOffset, range);
}

bool OxOptionsPdu::followGround() const { return flag(FollowGroundOffset); }
void OxOptionsPdu::setFollowGround(bool on) { setFlag(OxLookoutFollowGround, FollowGroundOffset, on); }

bool OxOptionsPdu::constrainWithFloor() const { return flag(ConstrainWithFloorOffset); }
void OxOptionsPdu::setConstrainWithFloor(bool on) {
    setFlag(OxLookoutConstrainWithFloor, ConstrainWithFloorOffset, on);
}

double OxOptionsPdu::floor() const { return fieldValue<OxNetFloat64>(FloorOffset, 0.0); }
void OxOptionsPdu::setFloor(double floor) { setOption<OxNetFloat64>(OxLookoutFloor, FloorOffset, floor); }

double OxOptionsPdu::timeOfDay() const { return fieldValue<OxNetFloat64>(TimeOfDayOffset, 0.0); }
void OxOptionsPdu::setTimeOfDay(double time) {
    setOption<OxNetFloat64>(OxLookoutTimeOfDay, TimeOfDayOffset, time);
}

double OxOptionsPdu::nearClip() const { return fieldValue<OxNetFloat64>(NearClipOffset, 0.0); }
void OxOptionsPdu::setNearClip(double distance) {
    setOption<OxNetFloat64>(OxLookoutNearClip, NearClipOffset, distance);
}

double OxOptionsPdu::farClip() const { return fieldValue<OxNetFloat64>(FarClipOffset, 0.0); }
void OxOptionsPdu::setFarClip(double distance) {
    setOption<OxNetFloat64>(OxLookoutFarClip, FarClipOffset, distance);
}

double OxOptionsPdu::fov() const { return fieldValue<OxNetFloat64>(FovOffset, 0.0); }
void OxOptionsPdu::setFov(double fov) { setOption<OxNetFloat64>(OxLookoutFov, FovOffset, fov); }

bool OxOptionsPdu::fog() const { return flag(FogOffset); }
void OxOptionsPdu::setFog(bool on) { setFlag(OxLookoutFog, FogOffset, on); }

double OxOptionsPdu::nearFog() const { return fieldValue<OxNetFloat64>(NearFogOffset, 0.0); }
void OxOptionsPdu::setNearFog(double distance) {
    setOption<OxNetFloat64>(OxLookoutNearFog, NearFogOffset, distance);
}

double OxOptionsPdu::farFog() const { return fieldValue<OxNetFloat64>(FarFogOffset, 0.0); }
void OxOptionsPdu::setFarFog(double distance) { setOption<OxNetFloat64>(OxLookoutFarFog, FarFogOffset, distance); }

bool OxOptionsPdu::texture() const { return flag(TextureOffset); }
void OxOptionsPdu::setTexture(bool on) { setFlag(OxLookoutTexture, TextureOffset, on); }

OxString OxOptionsPdu::databaseToLoad() const { return textField(DatabaseToLoadOffset, DatabaseToLoadWidth); }
void OxOptionsPdu::setDatabaseToLoad(const OxString& name) {
    setTextField(OxLookoutDatabaseToLoad, DatabaseToLoadOffset, DatabaseToLoadWidth, name);
}

float OxOptionsPdu::stepsize() const { return fieldValue<OxNetFloat32>(StepsizeOffset, 0.0f); }
void OxOptionsPdu::setStepsize(float size) { setOption<OxNetFloat32>(OxLookoutStepsize, StepsizeOffset, size); }

float OxOptionsPdu::turnrate() const { return fieldValue<OxNetFloat32>(TurnrateOffset, 0.0f); }
void OxOptionsPdu::setTurnrate(float rate) { setOption<OxNetFloat32>(OxLookoutTurnrate, TurnrateOffset, rate); }

OxString OxOptionsPdu::date() const { return textField(DateOffset, DateWidth); }
void OxOptionsPdu::setDate(const OxString& date) { setTextField(OxLookoutDate, DateOffset, DateWidth, date); }

bool OxOptionsPdu::incrementStepsize() const { return optionPresent(OxLookoutIncStepsize); }
void OxOptionsPdu::setIncrementStepsize(bool on) { setAction(OxLookoutIncStepsize, on); }

bool OxOptionsPdu::incrementTurnrate() const { return optionPresent(OxLookoutIncTurnrate); }
void OxOptionsPdu::setIncrementTurnrate(bool on) { setAction(OxLookoutIncTurnrate, on); }

bool OxOptionsPdu::decrementStepsize() const { return optionPresent(OxLookoutDecStepsize); }
void OxOptionsPdu::setDecrementStepsize(bool on) { setAction(OxLookoutDecStepsize, on); }

bool OxOptionsPdu::decrementTurnrate() const { return optionPresent(OxLookoutDecTurnrate); }
void OxOptionsPdu::setDecrementTurnrate(bool on) { setAction(OxLookoutDecTurnrate, on); }

bool OxOptionsPdu::xr() const { return flag(XrOffset); }
void OxOptionsPdu::setXr(bool on) { setFlag(OxLookoutXREnabled, XrOffset, on); }

bool OxOptionsPdu::hatLabels() const { return flag(HatLabelsOffset); }
void OxOptionsPdu::setHatLabels(bool on) { setFlag(OxLookoutHATenabled, HatLabelsOffset, on); }

bool OxOptionsPdu::showNextModelSet() const { return optionPresent(OxLookoutNextModelSet); }
void OxOptionsPdu::setShowNextModelSet(bool on) { setAction(OxLookoutNextModelSet, on); }

bool OxOptionsPdu::showPrevModelSet() const { return optionPresent(OxLookoutPrevModelSet); }
void OxOptionsPdu::setShowPrevModelSet(bool on) { setAction(OxLookoutPrevModelSet, on); }

OxString OxOptionsPdu::currentModelSet() const { return textField(CurrentModelSetOffset, CurrentModelSetWidth); }
void OxOptionsPdu::setCurrentModelSet(const OxString& name) {
    setTextField(OxLookoutSetCurrentModelSet, CurrentModelSetOffset, CurrentModelSetWidth, name);
}

bool OxOptionsPdu::showPrevTextureSet() const { return optionPresent(OxLookoutPrevTextureSet); }
void OxOptionsPdu::setShowPrevTextureSet(bool on) { setAction(OxLookoutPrevTextureSet, on); }

bool OxOptionsPdu::showNextTextureSet() const { return optionPresent(OxLookoutNextTextureSet); }
void OxOptionsPdu::setShowNextTextureSet(bool on) { setAction(OxLookoutNextTextureSet, on); }

OxString OxOptionsPdu::currentTextureSet() const { return textField(CurrentTextureSetOffset, CurrentTextureSetWidth); }
void OxOptionsPdu::setCurrentTextureSet(const OxString& name) {
    setTextField(OxLookoutSetCurrentTextureSet, CurrentTextureSetOffset, CurrentTextureSetWidth, name);
}

double OxOptionsPdu::terrainScale() const { return fieldValue<OxNetFloat32>(TerrainScaleOffset, 0.0f); }
void OxOptionsPdu::setTerrainScale(double scale) {
    setOption<OxNetFloat32>(OxLookoutTerrainScale, TerrainScaleOffset, OxNarrowToFloat(scale));
}

double OxOptionsPdu::objectScale() const { return fieldValue<OxNetFloat32>(ObjectScaleOffset, 0.0f); }
void OxOptionsPdu::setObjectScale(double scale) {
    setOption<OxNetFloat32>(OxLookoutObjectScale, ObjectScaleOffset, OxNarrowToFloat(scale));
}

bool OxOptionsPdu::clouds() const { return flag(CloudsOffset); }
void OxOptionsPdu::setClouds(bool on) { setFlag(OxLookoutClouds, CloudsOffset, on); }

bool OxOptionsPdu::skyDome() const { return flag(SkyDomeOffset); }
void OxOptionsPdu::setSkyDome(bool on) { setFlag(OxLookoutSkyDome, SkyDomeOffset, on); }

bool OxOptionsPdu::exit() const { return optionPresent(OxLookoutExit); }
void OxOptionsPdu::setExit(bool on) { setAction(OxLookoutExit, on); }

bool OxOptionsPdu::mirroring() const { return flag(MirroringOffset); }
void OxOptionsPdu::setMirroring(bool on) { setFlag(OxLookoutMirroring, MirroringOffset, on); }

bool OxOptionsPdu::mirrorMessageEveryFrame() const { return flag(MirrorMessageEveryFrameOffset); }
void OxOptionsPdu::setMirrorMessageEveryFrame(bool on) {
    setFlag(OxLookoutMirrorMessageEveryFrame, MirrorMessageEveryFrameOffset, on);
}

bool OxOptionsPdu::broadcasting() const { return flag(BroadcastingOffset); }
void OxOptionsPdu::setBroadcasting(bool on) { setFlag(OxLookoutBroadcasting, BroadcastingOffset, on); }

bool OxOptionsPdu::clusteringLabels() const { return flag(ClusteringLabelsOffset); }
void OxOptionsPdu::setClusteringLabels(bool on) { setFlag(OxLookoutClusteringLabels, ClusteringLabelsOffset, on); }

bool OxOptionsPdu::tacticalGraphicsLabels() const { return flag(TacticalGraphicsLabelsOffset); }
void OxOptionsPdu::setTacticalGraphicsLabels(bool on) {
    setFlag(OxLookoutTacticalGraphicsLabels, TacticalGraphicsLabelsOffset, on);
}

bool OxOptionsPdu::tacticalGraphics() const { return flag(TacticalGraphicsOffset); }
void OxOptionsPdu::setTacticalGraphics(bool on) { setFlag(OxLookoutTacticalGraphics, TacticalGraphicsOffset, on); }

bool OxOptionsPdu::showAggregates() const { return flag(ShowAggregatesOffset); }
void OxOptionsPdu::setShowAggregates(bool on) { setFlag(OxLookoutShowAggregates, ShowAggregatesOffset, on); }

bool OxOptionsPdu::showEmitters() const { return flag(ShowEmittersOffset); }
void OxOptionsPdu::setShowEmitters(bool on) { setFlag(OxLookoutShowEmitters, ShowEmittersOffset, on); }

OxOptionsPdu::OxLookoutControlVideoCaptureCommand OxOptionsPdu::videoCaptureCommand() const {
    return OxLookoutControlVideoCaptureCommand(fieldValue<unsigned char>(VideoCaptureCommandOffset, (unsigned char)0));
}
void OxOptionsPdu::setVideoCaptureCommand(OxLookoutControlVideoCaptureCommand command) {
    setOption<unsigned char>(OxLookoutVideoCaptureCommand, VideoCaptureCommandOffset, (unsigned char)command);
}

OxString OxOptionsPdu::videoCaptureFilename() const {
    return textField(VideoCaptureFilenameOffset, VideoCaptureFilenameWidth);
}
void OxOptionsPdu::setVideoCaptureFilename(const OxString& name) {
    setTextField(OxLookoutVideoCaptureFilename, VideoCaptureFilenameOffset, VideoCaptureFilenameWidth, name);
}

OxString OxOptionsPdu::videoCaptureDirectory() const {
    return textField(VideoCaptureDirectoryOffset, VideoCaptureDirectoryWidth);
}
void OxOptionsPdu::setVideoCaptureDirectory(const OxString& directory) {
    setTextField(OxLookoutVideoCaptureDirectory, VideoCaptureDirectoryOffset, VideoCaptureDirectoryWidth, directory);
}

OxString OxOptionsPdu::videoCaptureFilenameBase() const {
    return textField(VideoCaptureFilenameBaseOffset, VideoCaptureFilenameBaseWidth);
}
void OxOptionsPdu::setVideoCaptureFilenameBase(const OxString& base) {
    setTextField(OxLookoutVideoCaptureFilenameBase, VideoCaptureFilenameBaseOffset, VideoCaptureFilenameBaseWidth, base);
}

bool OxOptionsPdu::videoCaptureRecordInsets() const { return flag(VideoCaptureRecordInsetsOffset); }
void OxOptionsPdu::setVideoCaptureRecordInsets(bool on) {
    setFlag(OxLookoutVideoCaptureRecordInsets, VideoCaptureRecordInsetsOffset, on);
}

int OxOptionsPdu::videoCaptureFramesPerSecond() const {
    return fieldValue<OxNetU16>(VideoCaptureFramesPerSecondOffset, uint16_t(0));
}
void OxOptionsPdu::setVideoCaptureFramesPerSecond(int framesPerSecond) {
    setOption<OxNetU16>(OxLookoutVideoCaptureFramesPerSecond, VideoCaptureFramesPerSecondOffset,
                        uint16_t(framesPerSecond & 0xFFFF));
}

bool OxOptionsPdu::constrainedToAll() const { return flag(ConstrainToAllOffset); }
void OxOptionsPdu::setConstrainToAll(bool on) { setFlag(OxLookoutConstrainToAll, ConstrainToAllOffset, on); }

double OxOptionsPdu::blockedDistance() const { return fieldValue<OxNetFloat64>(BlockedDistanceOffset, 0.0); }
void OxOptionsPdu::setBlockedDistance(double distance) {
    setOption<OxNetFloat64>(OxLookoutBlockedDistance, BlockedDistanceOffset, distance);
}

bool OxOptionsPdu::useNearClipForBlockedDistance() const { return flag(UseNearClipForBlockedDistanceOffset); }
void OxOptionsPdu::setUseNearClipForBlockedDistance(bool on) {
    setFlag(OxLookoutUseNearClipForBlockedDistance, UseNearClipForBlockedDistanceOffset, on);
}

OxString OxOptionsPdu::featureFilename() const { return textField(FeatureFilenameOffset, FeatureFilenameWidth); }
void OxOptionsPdu::setFeatureFilename(const OxString& name) {
    setTextField(OxLookoutFeatureFilename, FeatureFilenameOffset, FeatureFilenameWidth, name);
}

OxOptionsPdu::OxLookoutControlFeatureCommand OxOptionsPdu::featureCommand() const {
    return OxLookoutControlFeatureCommand(fieldValue<unsigned char>(FeatureCommandOffset, (unsigned char)0));
}
void OxOptionsPdu::setFeatureCommand(OxLookoutControlFeatureCommand command) {
    setOption<unsigned char>(OxLookoutFeatureCommand, FeatureCommandOffset, (unsigned char)command);
}

// ---- hexadecimal text form

namespace {
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

constexpr char theHexDigits[] = "0123456789abcdef";
}

const char* OxOptionsPdu::string() const {
    std::string hex;
    hex.reserve(std::size_t(length()) * 2);
    for (int i = 0; i < length(); ++i) {
        hex += theHexDigits[packet()[i] >> 4];
        hex += theHexDigits[packet()[i] & 0xF];
    }
    myHexText = hex;
    return myHexText.c_str();
}

void OxOptionsPdu::setFromString(const char* text) {
    // The text is outside input: decode it whole and check it before the
    // record is touched, so a bad text leaves the record as it was.
    if (!text) return;
    std::size_t count = strnlen(text, std::size_t(OxBaseMsg::MaxLength) * 2 + 2) / 2;
    if (count < std::size_t(PresenceBitsOffset + PresenceFieldWidth) || count > std::size_t(OxBaseMsg::MaxLength))
        return;
    std::vector<unsigned char> bytes(count);
    for (std::size_t i = 0; i < count; ++i) {
        int high = hexDigit(text[2 * i]), low = hexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0) return;
        bytes[i] = (unsigned char)(high << 4 | low);
    }
    const OxNetViewControlPdu* header = reinterpret_cast<const OxNetViewControlPdu*>(bytes.data());
    std::size_t recordLength = uint16_t(header->length);
    if (recordLength < std::size_t(PresenceBitsOffset + PresenceFieldWidth) || recordLength > count) return;
    OxOptionsPdu decoded(header, nullptr, nullptr);
    *this = std::move(decoded);
}
