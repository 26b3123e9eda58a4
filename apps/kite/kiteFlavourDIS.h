// SPDX-License-Identifier: MIT
#ifndef KITE_KITEFLAVOURDIS_H
#define KITE_KITEFLAVOURDIS_H

// The DIS build's names: entities are known by their identifiers, the
// weapons are PDUs, and the application and site numbers are the
// connection's.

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

// The toolkit's initializer; its application and site numbers are the
// connection's, so the simulator adds no settings of the flavour.
class OxKiteFlavourInitializer : public OxTsrApplicationInitializer {
public:
    OxKiteFlavourInitializer(int argc, char** argv, const OxString& applicationName)
        : OxTsrApplicationInitializer(argc, argv, applicationName, OxExerciseConnInitializer::tesseraVersion()) {}

protected:
    void addSettings() {}
    void bindSettings(OxRxlEnvironment&) {}
};

#endif
