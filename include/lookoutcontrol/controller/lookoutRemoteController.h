// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_LOOKOUTREMOTECONTROLLER_H
#define LOOKOUTCONTROL_LOOKOUTREMOTECONTROLLER_H

#include <lookoutcontrol/customRemoteControlSender.h>
#include <lookoutcontrol/lookoutControlPdu.h>
#include <lookoutcontrol/options/optionsPdu.h>

#include <ts/entityIdentifier.h>
#include <ts/globalObjectDesignatorList.h>
#include <ts/list.h>
#include <ts/string.h>
#include <ts/vector.h>
#ifdef OX_TS_NET_FLAVOUR_DIS
#include <tsDIS/inet.h>
#endif

class OxExerciseConn;

// Steers one Lookout viewer (the target). Each operation builds one control
// message, and send() stamps it with the target's and the controller's
// identifiers and hands it to the exercise connection, to the custom sender,
// or to both (the connection first).
//
// With a connection it also hears the exercise's control messages (the
// viewers' reports of their modes above all) while the connection is
// drained, and hands them to its view-mode-change callbacks. The connection
// must outlive the controller.
class OxLookoutRemoteController {
public:
    // Called with a received control message and the registration's user data.
    typedef void (*ViewModeChangeCallback)(const OxLookoutControlPdu& message, void* userData);

    // One view-mode-change registration: for the viewer of filterId, or
    // for every viewer when it is SEND_TO_ALL.
    struct CbStruct {
        CbStruct(const OxEntityIdentifier& filterId, ViewModeChangeCallback callback, void* userData);
        ~CbStruct();
        OxEntityIdentifier filterId;
        ViewModeChangeCallback callback;
        void* userData;
        bool removed = false;  // taken back during a delivery; freed after it
    };

    // As a callback filter: every viewer.
    static const OxEntityIdentifier SEND_TO_ALL;

    // Where the eyepoint moves or turns: the values of OxMoveVCPdu::Direction.
    enum Direction : int {
        OxLeft = 0,
        OxRight = 1,
        OxUp = 2,
        OxDown = 3,
        OxForwards = 4,
        OxBackwards = 5,
    };

    // Sends through the application's sender only; receives nothing.
    OxLookoutRemoteController(OxCustomRemoteControlSender* sender, const OxEntityIdentifier& target);
    // Sends on the caller's connection, which the controller does not own.
    OxLookoutRemoteController(OxExerciseConn* connection, const OxEntityIdentifier& target);
#ifdef OX_TS_NET_FLAVOUR_DIS
    // Create and own a DIS connection: port, exercise, local site and
    // application numbers (handed to the connection unchanged). The HLA
    // build has no such constructors: an HLA program joins its federation
    // itself and hands the connection to the constructor above.
    OxLookoutRemoteController(int first, int second, int site, int application, const OxEntityIdentifier& target);
    OxLookoutRemoteController(int first, const OxInetAddr& address, int second, int site, int application,
                              const OxEntityIdentifier& target);
    OxLookoutRemoteController(OxInetSocket* socket, int second, int site, int application,
                              const OxEntityIdentifier& target);
#endif
    // The controller owns registrations and maybe its connection: no copies.
    OxLookoutRemoteController(const OxLookoutRemoteController&) = delete;
    OxLookoutRemoteController& operator=(const OxLookoutRemoteController&) = delete;
    virtual ~OxLookoutRemoteController();

    virtual void setTargetLookoutId(const OxEntityIdentifier& id);
    virtual const OxEntityIdentifier& targetLookoutId() const;
    virtual void setControllerId(const OxEntityIdentifier& id);
    virtual const OxEntityIdentifier& controllerId() const;

    // Registers a callback for the messages of one viewer (SEND_TO_ALL: of
    // every viewer); the same triple twice gives two calls per message.
    // Registrations added during a delivery are called from the next
    // message on.
    virtual void addViewModeChangeCallback(ViewModeChangeCallback callback, void* userData,
                                           const OxEntityIdentifier& viewerId);
    // Takes back every registration of that callback, user data and viewer;
    // safe from inside a callback.
    virtual void removeViewModeChangeCallback(ViewModeChangeCallback callback, void* userData,
                                              const OxEntityIdentifier& viewerId);

    // Asks the target viewer for its mode (the identifier does not enter the
    // message: every message goes to the target).
    virtual void requestCurrentViewMode(const OxEntityIdentifier& id) const;

    // Entity operations: change the primary, secondary or grouped entities
    // without changing the mode. A list too long for one record sends nothing.
    virtual void setPrimary(const OxEntityIdentifier& primary) const;
    virtual void setSecondary(const OxEntityIdentifier& secondary) const;
    virtual void setPrimarySecondary(const OxEntityIdentifier& primary, const OxEntityIdentifier& secondary) const;
    virtual void setGroup(const OxGlobalObjectDesignatorList& entities) const;
    virtual void addToGroup(const OxGlobalObjectDesignatorList& entities) const;
    virtual void removeFromGroup(const OxGlobalObjectDesignatorList& entities) const;

    // Eyepoint operations.
    virtual void reset() const;
    virtual void moveEyepoint(Direction direction) const;
    virtual void turnEyepoint(Direction direction) const;

    // Option operations: each sends one options record carrying exactly the
    // presence bits of the settings it names, so the viewer changes nothing
    // else. Texts are cut to their field widths.
    virtual void setStepsize(float size) const;
    virtual void setTurnrate(float rate) const;
    virtual void increaseStepsize() const;
    virtual void increaseTurnrate() const;
    virtual void decreaseStepsize() const;
    virtual void decreaseTurnrate() const;

    // Mode operations. A null argument leaves its field to the viewer (its
    // ignore bits stay set); every given one is applied.
    // Moves the eyepoint; with neither argument nothing is sent.
    virtual void set(const OxVector64* position, const OxTaitBryan* orientation) const;
    // Changes to a mode with every field ignored, then set(position, orientation).
    virtual void setMode(OxViewerCommand mode, const OxVector64* position, const OxTaitBryan* orientation) const;
    virtual void setAbsoluteMode(const OxVector64* location, const OxTaitBryan* orientation) const;
    virtual void setCompassMode(const OxEntityIdentifier* attach, const float* radius, const float* bodyHeading,
                                const float* pitch) const;
    virtual void setMimicMode(const OxEntityIdentifier* attach, const OxVector64* offset) const;
    virtual void setTurretMode(const OxEntityIdentifier* attach, const OxVector64* offset) const;
    virtual void setOrbitMode(const OxEntityIdentifier* attach, const float* radius, const float* heading,
                              const float* pitch, const float* azimuthRate) const;
    virtual void setPivotMode(const OxVector64* pivotPoint, const float* radius, const float* bodyHeading,
                              const float* pitch) const;
    virtual void setTetherMode(const OxEntityIdentifier* attach, const OxVector64* topoUpOffset,
                               const OxTaitBryan* orientation) const;
    virtual void setTrackMode(const OxEntityIdentifier* track, const OxVector64* worldLocation) const;
    virtual void setMimicTrackMode(const OxEntityIdentifier* attach, const OxEntityIdentifier* track,
                                   const OxVector64* offset) const;
    virtual void setTetherTrackMode(const OxEntityIdentifier* attach, const OxEntityIdentifier* track,
                                    const OxVector64* offset) const;
    // Group modes: with a list, the group becomes exactly its entities.
    virtual void setGroupMode(const OxGlobalObjectDesignatorList* entities, const float* radialOffset,
                              const float* headingOffset, const float* pitchOffset) const;
    virtual void setWideGroupMode(const OxGlobalObjectDesignatorList* entities, const float* radialOffset,
                                  const float* headingOffset, const float* pitchOffset) const;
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
    // identifiers, even when a sender throws. False when the connection
    // refused it (the custom sender, if any, still had it) or when there is
    // neither a connection nor a custom sender.
    virtual bool send(const OxLookoutControlPdu& message) const;
    // Delivers a received message: dropped when it comes from us (its sender
    // is the controller identifier, unless setIgnoreCommandsSentFromUs(false));
    // else every registration for its viewer or for every viewer is called,
    // in registration order.
    virtual void processLookoutControl(const OxLookoutControlPdu* message) const;
    // The body of both group modes (group command 0: group, 1: wide group).
    virtual void sendGroupPdu(const OxGlobalObjectDesignatorList* entities, const float* radialOffset,
                              const float* headingOffset, const float* pitchOffset, int groupCmd) const;

protected:
    OxEntityIdentifier myControllerId;
    OxEntityIdentifier myTargetId;
    OxList* myCallbacks;
    OxExerciseConn* myConnection = nullptr;
    OxCustomRemoteControlSender* myCustomSender = nullptr;
    bool myOwnsConnection = false;
    bool myIgnoreCommandsSentFromUs = true;

    // The report callback registered on the connection; user data is the controller.
    static void processLookoutControlCb(OxBaseMsg* message, void* controller);

private:
    struct Delivery;
#ifdef OX_TS_NET_FLAVOUR_DIS
    void adoptConnection(OxExerciseConn* created);
#endif
    void listen();
    // Withdraws the report callback and deletes every registration.
    void stopListening();
    void sweepRemoved() const;

    // The deliveries under way, innermost first: a controller destroyed
    // from inside a callback tells them to stop.
    mutable Delivery* myDeliveries = nullptr;
};

#endif
