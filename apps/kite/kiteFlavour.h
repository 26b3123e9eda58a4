// SPDX-License-Identifier: MIT
#ifndef KITE_KITEFLAVOUR_H
#define KITE_KITEFLAVOUR_H

// What the simulator's builds take from their toolkit flavour. The build
// names its flavour's header (kiteFlavourDIS.h or kiteFlavourHLA.h) in
// KITE_FLAVOUR_HEADER: the names of the entities and the weapons, and the
// initializer's base. The flavour's steps, here, are in kiteFlavourDIS.cpp
// and kiteFlavourHLA.cpp; nothing else knows the flavour.

#include KITE_FLAVOUR_HEADER

#include <memory>

class OxKiteInitializer;

// The program's steps that differ between the builds (kiteFlavourDIS.cpp,
// kiteFlavourHLA.cpp), in the order kite.cpp takes them.
namespace OxKiteFlavour {
// Before the command line is read.
void configure(OxKiteInitializer& initializer, int pid, int applicationNumber);
// After it: the name the entity is published under.
void namePublishedObject(OxKiteInitializer& initializer, int pid);
// Null when the toolkit does not match the RTI (said on standard error);
// otherwise the status says whether it came up.
std::unique_ptr<OxExerciseConn> connect(OxKiteInitializer& initializer, OxExerciseConn::InitializationStatus* status);
std::unique_ptr<OxReflectedEntityList> entityList(OxExerciseConn* connection);
// The entity publisher's defaults: radians, metres and seconds.
void setPublishingThresholds(double rotation, double translation, double time);
// The handler is called with keepRunning when the RTI ends the federate.
void watchShutdown(OxExerciseConn* connection, void (*handler)(const char* reason, void* user), int* keepRunning);
// Handles what the connection has received.
void drain(OxExerciseConn& connection);

// The aircraft's parts, as its flavour makes them (the caller owns them).
// The publisher of the entity: by identifier on DIS, by name on HLA.
OxEntityPublisher* newPublisher(const OxEntityType& type, OxExerciseConn* connection, const OxEntityIdentifier& id,
                                const char* name);
OxReflectedEmitterSystemList* newEmitterList(OxExerciseConn* connection);
// The emitter of the publisher's entity, which the state names.
OxEmitterSystemPublisher* newEmitterPublisher(OxExerciseConn* connection, const OxEntityPublisher* publisher,
                                              const OxEntityIdentifier& emittingEntityId);
// A fire of the publisher's entity at the target, of no munition entity.
OxKiteFire* newFire(const OxEntityPublisher* publisher, const OxKiteEntityName& target);
// The connection's next event identifier, issued by the publisher's entity.
void stampEvent(OxKiteFire& fire, OxExerciseConn* connection, const OxEntityPublisher* publisher);
// The detonation of the fire's munition, its event and parties copied.
std::unique_ptr<OxKiteDetonation> newDetonation(const OxKiteFire& fire);
}  // namespace OxKiteFlavour

#endif
