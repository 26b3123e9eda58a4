#ifndef LOOKOUTCONTROL_LOOKOUTREMOTECONTROLLER_H
#define LOOKOUTCONTROL_LOOKOUTREMOTECONTROLLER_H

#include <lookoutcontrol/customRemoteControlSender.h>
#include <lookoutcontrol/lookoutControlPdu.h>
#include <lookoutcontrol/optionsPdu.h>

#include <ts/entityIdentifier.h>
#include <ts/list.h>
#include <ts/string.h>
#include <tsDIS/inet.h>

class OxExerciseConn;

// Steers one Lookout viewer (the target). Each operation builds one control
// message, and send() stamps it with the target's and the controller's
// identifiers and hands it to the exercise connection, to the custom sender,
// or to both (the connection first).
class OxLookoutRemoteController {
public:
    // Sends through the application's sender only; receives nothing.
    OxLookoutRemoteController(OxCustomRemoteControlSender* sender, const OxEntityIdentifier& target);
    // Sends on the caller's connection, which the controller does not own.
    OxLookoutRemoteController(OxExerciseConn* connection, const OxEntityIdentifier& target);
    // Create and own a DIS connection: port, exercise, local site and
    // application numbers (handed to the connection unchanged).
    OxLookoutRemoteController(int first, int second, int site, int application, const OxEntityIdentifier& target);
    OxLookoutRemoteController(int first, const OxInetAddr& address, int second, int site, int application,
                              const OxEntityIdentifier& target);
    OxLookoutRemoteController(OxInetSocket* socket, int second, int site, int application,
                              const OxEntityIdentifier& target);
    // The controller owns registrations and maybe its connection: no copies.
    OxLookoutRemoteController(const OxLookoutRemoteController&) = delete;
    OxLookoutRemoteController& operator=(const OxLookoutRemoteController&) = delete;
    virtual ~OxLookoutRemoteController();

    virtual void setTargetLookoutId(const OxEntityIdentifier& id);
    virtual const OxEntityIdentifier& targetLookoutId() const;
    virtual void setControllerId(const OxEntityIdentifier& id);
    virtual const OxEntityIdentifier& controllerId() const;

    // Option operations: each sends one options record carrying exactly the
    // presence bits of the settings it names, so the viewer changes nothing
    // else. Texts are cut to their field widths.
    virtual void setStepsize(float size) const;
    virtual void setTurnrate(float rate) const;
    virtual void increaseStepsize() const;
    virtual void increaseTurnrate() const;
    virtual void decreaseStepsize() const;
    virtual void decreaseTurnrate() const;
    virtual void setOverlayEnabled(bool enabled) const;
    virtual void setSmoothing(OxSmoothingOption smoothing) const;
    virtual void setSmoothingPeriod(double period) const;
    virtual void setSoundEnabled(bool enabled) const;
    virtual void setEntityLabelsEnabled(bool enabled) const;
    virtual void setTrailingEffectsEnabled(bool enabled) const;
    virtual void setTrajectoryHistoriesEnabled(bool enabled) const;
    virtual void setAggregateLevel(int level) const;
    virtual void setAggregateHighestOnly(bool highestOnly) const;
    virtual void setGroundClampingEnabled(bool enabled) const;
    virtual void setGroundClampRange(double range) const;
    virtual void setTimeOfDay(double time) const;
    virtual void setNearClippingPlane(double distance) const;
    virtual void setFarClippingPlane(double distance) const;
    virtual void setVerticalFieldOfView(double fov) const;
    virtual void setFogEnabled(bool enabled) const;
    virtual void setDatabaseToLoad(const OxString& database) const;
    virtual void setDate(const OxString& date) const;
    // Closes the viewer.
    virtual void exit();
    virtual void setClouds(bool on);
    virtual void setSkyDome(bool on);
    virtual void setMirrorMessageEveryFrame(bool on);
    virtual void setMirroring(bool on);
    virtual void setBroadcasting(bool on);
    virtual void setClusteringLabels(bool on);
    virtual void setTacticalGraphicsLabels(bool on);
    virtual void setShowAggregates(bool on);
    virtual void setShowEmitters(bool on);
    virtual void setXr(bool on);
    virtual void setHatLabels(bool on);
    virtual void setCurrentModelSet(const OxString& modelSet);
    virtual void setNextModelSet();
    virtual void setPrevModelSet();
    virtual void setCurrentTextureSet(const OxString& textureSet);
    virtual void setNextTextureSet();
    virtual void setPrevTextureSet();
    virtual void setTerrainScale(double scale);
    virtual void setObjectScale(double scale);
    virtual void startVideoRecording();
    virtual void startVideoRecording(const OxString& fileName);
    virtual void stopVideoRecording();
    virtual void pauseVideoRecording();
    virtual void unpauseVideoRecording();
    virtual void setVideoCaptureRecordInsets(bool on);
    virtual void setVideoCaptureFramesPerSecond(int framesPerSecond);
    virtual void setVideoCaptureFilenameBase(const OxString& base);
    virtual void setVideoCaptureDirectory(const OxString& directory);
    virtual void setConstrainWithFloor(bool on);
    virtual void setFloor(double floor);
    virtual void setConstrainViewToAll(bool on);
    virtual void setBlockedDistance(double distance);
    virtual void setUseNearClipForBlockedDistance(bool on);
    virtual void loadFeatures(const OxString& fileName);
    virtual void clearFeatures();

    virtual void setIgnoreCommandsSentFromUs(bool ignore);
    // Stamps the message for the target, sends it, and gives it back its own
    // identifiers, even when a sender throws.
    virtual void send(const OxLookoutControlPdu& message) const;

protected:
    OxEntityIdentifier myControllerId;
    OxEntityIdentifier myTargetId;
    OxList* myCallbacks;
    OxExerciseConn* myConnection = nullptr;
    OxCustomRemoteControlSender* myCustomSender = nullptr;
    bool myOwnsConnection = false;
    bool myIgnoreCommandsSentFromUs = true;

private:
    void adoptConnection(OxExerciseConn* created);
};

#endif
