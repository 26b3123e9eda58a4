#ifndef LOOKOUTCONTROL_LOOKOUTREMOTECONTROLLER_H
#define LOOKOUTCONTROL_LOOKOUTREMOTECONTROLLER_H

#include <lookoutcontrol/customRemoteControlSender.h>
#include <lookoutcontrol/lookoutControlPdu.h>

#include <ts/entityIdentifier.h>
#include <ts/list.h>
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
