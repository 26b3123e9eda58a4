// SPDX-License-Identifier: MIT
#ifndef KITE_KITEFLAVOURHLA_H
#define KITE_KITEFLAVOURHLA_H

// The HLA builds' names: entities are known by their object names, the
// weapons are interactions, and the application and site numbers are the
// simulator's own settings.

#include <tsHLA/exerciseConn.h>
#include <tsHLA/reflectedObjectList.h>
#include <tsHLA/warfareInteractions.h>
#include <tsHLAsim/applicationInitializer.h>
#include <tsHLAsim/emitterSystemPublisher.h>
#include <tsHLAsim/entityPublisher.h>
#include <tsHLAsim/rprState.h>

#include <memory>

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

// The toolkit's initializer with the HLA builds' own application and site
// numbers, which join the settings after the simulator's (addSettings).
class OxKiteFlavourInitializer : public OxTsrApplicationInitializer {
public:
    OxKiteFlavourInitializer(int argc, char** argv, const OxString& applicationName)
        : OxTsrApplicationInitializer(argc, argv, applicationName, OxExerciseConnInitializer::tesseraVersion(),
                                      false) {}
    virtual void setApplicationNumber(int n) { myAppNumber->setValue(n); }
    virtual int applicationNumber() const { return myAppNumber->value(); }
    virtual void setSiteId(int n) { mySiteId->setValue(n); }
    virtual int siteId() const { return mySiteId->value(); }

protected:
    void addSettings();
    void bindSettings(OxRxlEnvironment& rxl);

private:
    std::unique_ptr<OxConfigVariable<int>> myAppNumber;
    std::unique_ptr<OxConfigVariable<int>> mySiteId;
};

#endif
