// SPDX-License-Identifier: MIT
// The program's steps on the HLA builds (KITE_FED_FILE names the build's
// default FED file).
#include "kiteFlavour.h"
#include "kiteInitializer.h"

#include <tsHLA/classDescRegistry.h>

#include <iostream>
#include <string>

namespace OxKiteFlavour {

// Runs before kite.cpp appends the process identifier to the kite name, so the federate type is
// the name as configured at this point. With the default name and pid 4242, the type is "ZoT-Kite"
// and the federate name is "ZoT-Kite 4242".
void configure(OxKiteInitializer& initializer, int pid, int applicationNumber) {
    initializer.setFedFileName(KITE_FED_FILE);
    initializer.setExecName("ZOT-RPR-2.0");
    initializer.setRprFomVersion(2.0);
    initializer.setRprFomRevision(1);
    initializer.setApplicationNumber(applicationNumber);
    initializer.setFederateType(initializer.kiteName());
    initializer.setFederateName(initializer.kiteName() + " " + OxString(pid));
}

void namePublishedObject(OxKiteInitializer& initializer, int pid) {
    // Runs after the command line, so the prefix and the process identifier go around whatever
    // name the command line left.
    initializer.setKiteName("HLA_" + initializer.kiteName() + " " + OxString(pid));
}

namespace {
// Published at the join: a class's first send otherwise waits for the RTI to
// answer its publication, and the first shot would go out a frame late.
void publishWeapons(OxExerciseConn& connection) {
    OxClassDescRegistry* registry = connection.classDescRegistry();
    // Without a registry nothing is published, and the first fire waits on its class's publication
    // as described above.
    if (!registry) return;
    // A fire and a detonation are default-constructed only to ask their class names; a name the
    // FOM lacks is skipped.
    for (const std::string& name : {OxKiteFire().interactionClassName(), OxKiteDetonation().interactionClassName()})
        if (OxInterClassDesc* cls = registry->interactionClassDescByName(name)) cls->publish();
}
}  // namespace

std::unique_ptr<OxExerciseConn> connect(OxKiteInitializer& initializer, OxExerciseConn::InitializationStatus* status) {
    // Only the RTI mismatch is caught here; any other exception from the constructor reaches main,
    // which prints it and returns 1.
    try {
        std::unique_ptr<OxExerciseConn> connection(new OxExerciseConn(initializer, status));
        // With any other status the connection is still returned, unpublished, and kite.cpp
        // reports the error and returns -1.
        if (*status == OxExerciseConn::OxConnectionGood) {
            publishWeapons(*connection);
            // An example aircraft keeps no federation waiting on its synchronization points.
            connection->achieveAnnouncedPoints();
        }
        // A null result makes kite.cpp return -1 before it reads status.
        return connection;
    } catch (const OxTsRtiMismatchException&) {
        std::cerr << "Mismatching RTI compiler Version. Please reconfigure your environment" << std::endl;
        return nullptr;
    }
}

std::unique_ptr<OxReflectedEntityList> entityList(OxExerciseConn* connection) {
    return std::unique_ptr<OxReflectedEntityList>(new OxReflectedEntityList(connection, false, nullptr));
}

// The time threshold is ignored on HLA, and no trace threshold is set.
void setPublishingThresholds(double rotation, double translation, double) {
    OxEntityPublisher::setDfltRotationThreshold(rotation);
    OxEntityPublisher::setDfltTranslationThreshold(translation);
}

void watchShutdown(OxExerciseConn* connection, void (*handler)(const char*, void*), int* keepRunning) {
    // keepRunning is passed as the handler's user data; OxRtiShutdownHandler clears it, which ends
    // the main loop.
    connection->addRtiShutdownCb(handler, keepRunning);
}

void drain(OxExerciseConn& connection) { connection.processIncoming(-1.0, 0.0); }

OxEntityPublisher* newPublisher(const OxEntityType& type, OxExerciseConn* connection, const OxEntityIdentifier&,
                                const char* name) {
    // The identifier is ignored; the entity is published under the given name.
    return new OxEntityPublisher(type, connection, name, nullptr);
}

OxReflectedEmitterSystemList* newEmitterList(OxExerciseConn* connection) {
    return new OxReflectedEmitterSystemList(connection, true, nullptr, OxString());
}

OxEmitterSystemPublisher* newEmitterPublisher(OxExerciseConn* connection, const OxEntityPublisher* publisher,
                                              const OxEntityIdentifier& emittingEntityId) {
    // The emitter's object name is "HLAemitter1." followed by the publisher's name. Its emitting
    // entity is named by the publisher's object name, which carrierOf later looks up.
    auto* emitter = new OxEmitterSystemPublisher(connection, "HLAemitter1." + publisher->name(), nullptr);
    emitter->esr()->setEmittingEntityId(emittingEntityId);
    emitter->esr()->setEmittingEntityName(publisher->objectName());
    return emitter;
}

OxKiteFire* newFire(const OxEntityPublisher* publisher, const OxKiteEntityName& target) {
    auto* fire = new OxFireInteraction;
    // The attacker is the publisher's object name, and the target is an object name on HLA.
    fire->setAttackerId(publisher->objectName());
    fire->setTargetId(target);
    fire->setMunitionId(OxString());
    return fire;
}

// The event identifier carries the issuing object's name.
void stampEvent(OxKiteFire& fire, OxExerciseConn* connection, const OxEntityPublisher* publisher) {
    // The issuer must be set before eventId is read, so that the identifier carries this
    // publisher's name.
    connection->setEventIdIssuer(publisher->objectName());
    fire.setEventId(connection->eventId());
}

std::unique_ptr<OxKiteDetonation> newDetonation(const OxKiteFire& fire) {
    return std::unique_ptr<OxKiteDetonation>(new OxDetonationInteraction(fire));
}

}  // namespace OxKiteFlavour

// Called from OxKiteInitializer's constructor once its own settings exist; the defaults are
// application 2 and site 1, and both may come from the command line or the file.
void OxKiteFlavourInitializer::addSettings() {
    myAppNumber.reset(new OxConfigVariable<int>(settings(), "&appNumber", 2, "Application Number",
                                                OxBaseConfigVariable::OxScopeCommandLineAndConfig));
    mySiteId.reset(new OxConfigVariable<int>(settings(), "&siteId", 1, "Site ID",
                                             OxBaseConfigVariable::OxScopeCommandLineAndConfig));
    // Entity identifiers carry 16-bit numbers; 0 and 65535 are reserved.
    const auto number = [](const int& v, OxString& reason) {
        // Inclusive at both ends: 1 and 65534 pass, while 0 and 65535 are refused with the reason
        // below.
        if (v >= 1 && v <= 65534) return true;
        reason = "not in 1 to 65534";
        return false;
    };
    myAppNumber->setCheck(number);
    mySiteId->setCheck(number);
}

void OxKiteFlavourInitializer::bindSettings(OxRxlEnvironment& rxl) {
    // Dereferences both variables, so addSettings must have run before initializeRxlParams reaches
    // this point.
    rxl.registerConfigVar(*myAppNumber);
    rxl.registerConfigVar(*mySiteId);
}
