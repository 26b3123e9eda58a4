// SPDX-License-Identifier: MIT
#ifndef KITE_KITEFLAVOUR_H
#define KITE_KITEFLAVOUR_H

// What the simulator's builds take from their toolkit flavour: the HLA
// builds (KITE_HLA) name entities by their object names and send
// interactions; the DIS build names them by entity identifier and sends
// PDUs. The program's own steps that differ follow at the end.

#include <memory>

#ifdef KITE_HLA
#include <tsHLA/exerciseConn.h>
#include <tsHLA/reflectedObjectList.h>
#include <tsHLA/warfareInteractions.h>
#include <tsHLAsim/applicationInitializer.h>
#include <tsHLAsim/emitterSystemPublisher.h>
#include <tsHLAsim/entityPublisher.h>
#include <tsHLAsim/rprState.h>

typedef OxFireInteraction OxKiteFire;
typedef OxDetonationInteraction OxKiteDetonation;
typedef OxString OxKiteEntityName;

enum OxDetonationResult : int { OxDetonationEntityImpact = 1, OxDetonationDetonation = 5 };

namespace OxKiteFlavour {
inline OxKiteEntityName nameOf(const OxReflectedEntity* entity) { return entity->objectName(); }
inline OxKiteEntityName ownName(const OxEntityPublisher* publisher) { return publisher->objectName(); }
inline bool isOwn(const OxReflectedEntity* entity, const OxEntityPublisher* publisher) {
    return entity->objectId() == publisher->objectId();
}
// An entity joins at its discovery, before any Spatial has placed it.
inline bool isPlaced(const OxReflectedEntity* entity) { return entity->placed(); }
inline OxRprEntityType munitionType(const OxEntityType& type) { return OxRprEntityTypeOf(type); }
inline OxEmitterSystemRepository emitterOf(OxReflectedEmitterSystem* system) { return OxEmitterSystemOf(*system); }
// The entity that carries the emitter system, or null.
inline OxReflectedEntity* carrierOf(OxReflectedEmitterSystem* system, OxReflectedEntityList* entities) {
    return entities->lookup(system->emittingEntityName());
}
}  // namespace OxKiteFlavour

#else
#include <tsDIS/exerciseConn.h>
#include <tsDIS/warfarePdus.h>
#include <tsDISutil/applicationInitializer.h>
#include <tsDISutil/emitterSystemPublisher.h>
#include <tsDISutil/entityPublisher.h>
#include <tsDISutil/reflectedLists.h>

typedef OxFirePdu OxKiteFire;
typedef OxDetonationPdu OxKiteDetonation;
typedef OxEntityIdentifier OxKiteEntityName;

namespace OxKiteFlavour {
inline OxKiteEntityName nameOf(OxReflectedEntity* entity) { return entity->entityId(); }
inline OxKiteEntityName ownName(const OxEntityPublisher* publisher) { return publisher->entityId(); }
inline bool isOwn(OxReflectedEntity* entity, const OxEntityPublisher* publisher) {
    return entity->entityId() == publisher->entityId();
}
// An entity joins with its first state that places it.
inline bool isPlaced(const OxReflectedEntity*) { return true; }
inline const OxEntityType& munitionType(const OxEntityType& type) { return type; }
inline const OxEmitterSystemRepository& emitterOf(OxReflectedEmitterSystem* system) { return *system->esr(); }
inline OxReflectedEntity* carrierOf(OxReflectedEmitterSystem* system, OxReflectedEntityList* entities) {
    return entities->lookup(system->esr()->hostEntityId());
}
}  // namespace OxKiteFlavour
#endif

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
}  // namespace OxKiteFlavour

#endif
