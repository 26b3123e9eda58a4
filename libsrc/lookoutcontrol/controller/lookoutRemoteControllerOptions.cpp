// SPDX-License-Identifier: MIT
// The controller's option operations: one options record per call.
#include <lookoutcontrol/controller/lookoutRemoteController.h>

#include "outgoingStorage.h"

#include <utility>

namespace {
using O = OxOptionsPdu;

// Builds a new options record, lets fill set its options, and sends it
// through the controller's (virtual) send.
template <typename Fill>
void sendOptions(const OxLookoutRemoteController& controller, Fill fill) {
    // The storage is local, so the record and its bytes exist only for this call; nothing is kept
    // between option operations.
    OxOutgoingStorage storage;
    OxOptionsPdu options(storage.holder());
    // fill runs after construction, so it works on a record whose header is already set up.
    fill(options);
    // The bool from send() is discarded, so none of the option operations reports whether the
    // record went out.
    controller.send(options);
}

// The same for a record that carries a single setting.
template <typename Parameter, typename Value>
void sendOption(const OxLookoutRemoteController& controller, void (O::*setter)(Parameter), Value&& value) {
    // The lambda captures by reference and runs before sendOptions() returns, so the captured
    // value stays alive. The value is forwarded into the setter, so a string such as the database
    // name is not copied into the lambda.
    sendOptions(controller, [&](O& options) { (options.*setter)(std::forward<Value>(value)); });
}
}

// Each operation sends its own record. Calling setStepsize and then setTurnrate sends two records,
// not one record with both options.
void OxLookoutRemoteController::setStepsize(float size) const { sendOption(*this, &O::setStepsize, size); }
void OxLookoutRemoteController::setTurnrate(float rate) const { sendOption(*this, &O::setTurnrate, rate); }
// The increment and decrement operations send a true flag and carry no amount.
void OxLookoutRemoteController::increaseStepsize() const { sendOption(*this, &O::setIncrementStepsize, true); }
void OxLookoutRemoteController::increaseTurnrate() const { sendOption(*this, &O::setIncrementTurnrate, true); }
void OxLookoutRemoteController::decreaseStepsize() const { sendOption(*this, &O::setDecrementStepsize, true); }
void OxLookoutRemoteController::decreaseTurnrate() const { sendOption(*this, &O::setDecrementTurnrate, true); }

void OxLookoutRemoteController::setOverlayEnabled(bool enabled) const {
    // The bool is sent as OxOverlayOn or OxOverlayOff, not as true or false.
    sendOption(*this, &O::setOverlayOption, enabled ? OxOverlayOn : OxOverlayOff);
}
void OxLookoutRemoteController::setSmoothing(OxSmoothingOption smoothing) const {
    sendOption(*this, &O::setSmoothing, smoothing);
}
void OxLookoutRemoteController::setSmoothingPeriod(double period) const {
    sendOption(*this, &O::setSmoothingPeriod, period);
}
void OxLookoutRemoteController::setSoundEnabled(bool enabled) const { sendOption(*this, &O::setSound, enabled); }
void OxLookoutRemoteController::setEntityLabelsEnabled(bool enabled) const {
    sendOption(*this, &O::setEntityLabels, enabled);
}
void OxLookoutRemoteController::setTrailingEffectsEnabled(bool enabled) const {
    sendOption(*this, &O::setTrailingEffects, enabled);
}
void OxLookoutRemoteController::setTrajectoryHistoriesEnabled(bool enabled) const {
    sendOption(*this, &O::setTrajectoryHistory, enabled);
}
void OxLookoutRemoteController::setAggregateLevel(int level) const {
    sendOption(*this, &O::setAggregateLevel, level);
}
void OxLookoutRemoteController::setAggregateHighestOnly(bool highestOnly) const {
    sendOption(*this, &O::setAggregateHighestOnly, highestOnly);
}
void OxLookoutRemoteController::setGroundClampingEnabled(bool enabled) const {
    sendOption(*this, &O::setGroundClamping, enabled);
}
void OxLookoutRemoteController::setGroundClampRange(double range) const {
    sendOption(*this, &O::setClampRange, range);
}
void OxLookoutRemoteController::setTimeOfDay(double time) const { sendOption(*this, &O::setTimeOfDay, time); }
void OxLookoutRemoteController::setNearClippingPlane(double distance) const {
    sendOption(*this, &O::setNearClip, distance);
}
void OxLookoutRemoteController::setFarClippingPlane(double distance) const {
    sendOption(*this, &O::setFarClip, distance);
}
void OxLookoutRemoteController::setVerticalFieldOfView(double fov) const { sendOption(*this, &O::setFov, fov); }
void OxLookoutRemoteController::setFogEnabled(bool enabled) const { sendOption(*this, &O::setFog, enabled); }
void OxLookoutRemoteController::setDatabaseToLoad(const OxString& database) const {
    sendOption(*this, &O::setDatabaseToLoad, database);
}
void OxLookoutRemoteController::setDate(const OxString& date) const { sendOption(*this, &O::setDate, date); }

// From here on the methods are not const even though they change nothing in the controller.
// sendOption() takes the controller by const reference either way.
void OxLookoutRemoteController::exit() { sendOption(*this, &O::setExit, true); }
void OxLookoutRemoteController::setClouds(bool on) { sendOption(*this, &O::setClouds, on); }
void OxLookoutRemoteController::setSkyDome(bool on) { sendOption(*this, &O::setSkyDome, on); }
void OxLookoutRemoteController::setMirrorMessageEveryFrame(bool on) {
    sendOption(*this, &O::setMirrorMessageEveryFrame, on);
}
void OxLookoutRemoteController::setMirroring(bool on) { sendOption(*this, &O::setMirroring, on); }
void OxLookoutRemoteController::setBroadcasting(bool on) { sendOption(*this, &O::setBroadcasting, on); }
void OxLookoutRemoteController::setClusteringLabels(bool on) { sendOption(*this, &O::setClusteringLabels, on); }
void OxLookoutRemoteController::setTacticalGraphicsLabels(bool on) {
    sendOption(*this, &O::setTacticalGraphicsLabels, on);
}
void OxLookoutRemoteController::setShowAggregates(bool on) { sendOption(*this, &O::setShowAggregates, on); }
void OxLookoutRemoteController::setShowEmitters(bool on) { sendOption(*this, &O::setShowEmitters, on); }
void OxLookoutRemoteController::setXr(bool on) { sendOption(*this, &O::setXr, on); }
void OxLookoutRemoteController::setHatLabels(bool on) { sendOption(*this, &O::setHatLabels, on); }
void OxLookoutRemoteController::setCurrentModelSet(const OxString& modelSet) {
    sendOption(*this, &O::setCurrentModelSet, modelSet);
}
// Next and previous model set are sent as true flags; no name goes with them.
void OxLookoutRemoteController::setNextModelSet() { sendOption(*this, &O::setShowNextModelSet, true); }
void OxLookoutRemoteController::setPrevModelSet() { sendOption(*this, &O::setShowPrevModelSet, true); }
void OxLookoutRemoteController::setCurrentTextureSet(const OxString& textureSet) {
    sendOption(*this, &O::setCurrentTextureSet, textureSet);
}
void OxLookoutRemoteController::setNextTextureSet() { sendOption(*this, &O::setShowNextTextureSet, true); }
void OxLookoutRemoteController::setPrevTextureSet() { sendOption(*this, &O::setShowPrevTextureSet, true); }
void OxLookoutRemoteController::setTerrainScale(double scale) { sendOption(*this, &O::setTerrainScale, scale); }
void OxLookoutRemoteController::setObjectScale(double scale) { sendOption(*this, &O::setObjectScale, scale); }

void OxLookoutRemoteController::startVideoRecording() {
    // Record, stop, pause and unpause all write the one video-capture command field, so each
    // record carries exactly one of them.
    sendOption(*this, &O::setVideoCaptureCommand, O::OxVideoCaptureRecord);
}
void OxLookoutRemoteController::startVideoRecording(const OxString& fileName) {
    // The command and the file name go out in the same record, not as two separate sends, so both
    // reach the viewer together.
    sendOptions(*this, [&](O& options) {
        options.setVideoCaptureCommand(O::OxVideoCaptureRecord);
        options.setVideoCaptureFilename(fileName);
    });
}
void OxLookoutRemoteController::stopVideoRecording() {
    sendOption(*this, &O::setVideoCaptureCommand, O::OxVideoCaptureStop);
}
void OxLookoutRemoteController::pauseVideoRecording() {
    sendOption(*this, &O::setVideoCaptureCommand, O::OxVideoCapturePause);
}
void OxLookoutRemoteController::unpauseVideoRecording() {
    sendOption(*this, &O::setVideoCaptureCommand, O::OxVideoCaptureUnpause);
}
void OxLookoutRemoteController::setVideoCaptureRecordInsets(bool on) {
    sendOption(*this, &O::setVideoCaptureRecordInsets, on);
}
void OxLookoutRemoteController::setVideoCaptureFramesPerSecond(int framesPerSecond) {
    sendOption(*this, &O::setVideoCaptureFramesPerSecond, framesPerSecond);
}
void OxLookoutRemoteController::setVideoCaptureFilenameBase(const OxString& base) {
    sendOption(*this, &O::setVideoCaptureFilenameBase, base);
}
void OxLookoutRemoteController::setVideoCaptureDirectory(const OxString& directory) {
    sendOption(*this, &O::setVideoCaptureDirectory, directory);
}
void OxLookoutRemoteController::setConstrainWithFloor(bool on) { sendOption(*this, &O::setConstrainWithFloor, on); }
void OxLookoutRemoteController::setFloor(double floor) { sendOption(*this, &O::setFloor, floor); }
void OxLookoutRemoteController::setConstrainViewToAll(bool on) { sendOption(*this, &O::setConstrainToAll, on); }
void OxLookoutRemoteController::setBlockedDistance(double distance) {
    sendOption(*this, &O::setBlockedDistance, distance);
}
void OxLookoutRemoteController::setUseNearClipForBlockedDistance(bool on) {
    sendOption(*this, &O::setUseNearClipForBlockedDistance, on);
}

void OxLookoutRemoteController::loadFeatures(const OxString& fileName) {
    // Both setters write into the same record before it is sent, so their order inside fill does
    // not change what goes out.
    sendOptions(*this, [&](O& options) {
        options.setFeatureFilename(fileName);
        options.setFeatureCommand(O::OxLoadFeatures);
    });
}
// Clearing sets only the command and sends no file name.
void OxLookoutRemoteController::clearFeatures() { sendOption(*this, &O::setFeatureCommand, O::OxClearFeatures); }
