// SPDX-License-Identifier: MIT
#ifndef TSHLASIM_ENTITYPUBLISHER_H
#define TSHLASIM_ENTITYPUBLISHER_H

#include <tsHLA/exerciseConn.h>
#include <tsHLA/publishedObject.h>
#include <tsutil/entityStateRepository.h>
#include <tsutil/objectPublisher.h>

#include <memory>

// Publishes one entity as an object of the RPR class its type names
// (Aircraft for an air platform), its attributes sent under the update
// rule's thresholds; its destruction deletes the object.
class OxEntityPublisher : public OxObjectPublisher {
public:
    // The name is the object's; the regions are not used for updates.
    OxEntityPublisher(const OxEntityType& type, OxExerciseConn* connection, const char* name,
                      const OxDDMRegionSet* regions = nullptr);
    ~OxEntityPublisher() override;
    OxEntityPublisher(const OxEntityPublisher&) = delete;
    OxEntityPublisher& operator=(const OxEntityPublisher&) = delete;

    static void setDfltRotationThreshold(double radians) { OxEntityUpdateRule::setDfltRotationThreshold(radians); }
    static void setDfltTranslationThreshold(double metres) {
        OxEntityUpdateRule::setDfltTranslationThreshold(metres);
    }

    OxEntityStateRepository* esr() { return &myState; }
    const OxEntityIdentifier& entityId() const { return myState.entityId(); }
    OxHlaFlavour::ObjectInstanceHandle objectId() const { return myObject->objectId(); }
    // The name the other federates know the object by (the RTI's, when it
    // refused the name asked for) and the name asked for.
    const OxString& objectName() const { return myObject->rtiName(); }
    const OxString& name() const { return myObject->name(); }
    bool registered() const { return myObject->registered(); }

    // Sends when the update rule asks for it, at the connection clock's
    // simulation time. True when the values went out.
    bool tick();
    long sentCount() const { return mySent; }

private:
    class Object;
    double now() const;
    bool send(double now);
    // Sends the current state when it has a finite one sent before.
    bool sendCurrent();

    OxExerciseConn* myConnection;
    OxEntityStateRepository myState;
    OxEntityUpdateRule myRule;
    std::unique_ptr<OxHlaPublishedObject> myObject;
    long mySent = 0;
    bool myWarnedNotFinite = false;
};

#endif
