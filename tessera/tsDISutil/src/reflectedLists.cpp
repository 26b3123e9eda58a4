#include <tsDISutil/reflectedLists.h>

#include <tsDISutil/emissionPdu.h>
#include <tsDISutil/entityPublisher.h>
#include <tsDIS/exerciseConn.h>
#include <ts/clock.h>

OxReflectedEntity* OxReflectedEntity::next() const { return myList ? myList->after(this) : nullptr; }

OxVector64 OxReflectedEntity::location() const { return myState.locationAfter(OxSteadySeconds() - lastHeard()); }

OxReflectedEntityList::OxReflectedEntityList(OxExerciseConn* connection, bool, bool, int)
    : myConnection(connection) {
    if (!connection) return;
    connection->messageFactory()->addCreator(OxEntityStatePdu::Kind, &OxEntityStatePdu::create);
    connection->addMessageCallback(OxEntityStatePdu::Kind, &OxReflectedEntityList::received, this);
}

OxReflectedEntityList::~OxReflectedEntityList() {
    if (myConnection) myConnection->removeMessageCallback(OxEntityStatePdu::Kind, &OxReflectedEntityList::received, this);
}

OxReflectedEntity* OxReflectedEntityList::first() {
    expire(OxSteadySeconds());
    return myObjects.empty() ? nullptr : static_cast<OxReflectedEntity*>(myObjects.front().get());
}

OxReflectedEntity* OxReflectedEntityList::lookup(const OxEntityIdentifier& id) {
    expire(OxSteadySeconds());
    for (const auto& o : myObjects) {
        auto* e = static_cast<OxReflectedEntity*>(o.get());
        if (e->entityId() == id) return e;
    }
    return nullptr;
}

OxReflectedEntity* OxReflectedEntityList::after(const OxReflectedEntity* entity) const {
    for (std::size_t i = 0; i + 1 < myObjects.size(); ++i)
        if (myObjects[i].get() == entity) return static_cast<OxReflectedEntity*>(myObjects[i + 1].get());
    return nullptr;
}

void OxReflectedEntityList::received(OxBaseMsg* message, void* self) {
    auto* list = static_cast<OxReflectedEntityList*>(self);
    auto* pdu = dynamic_cast<OxEntityStatePdu*>(message);
    if (!pdu) return;
    // The lists keep their own time: a caller may give the drain any received time.
    double now = OxSteadySeconds();
    list->expire(now);
    OxEntityIdentifier id = pdu->entityId();
    for (std::size_t i = 0; i < list->myObjects.size(); ++i) {
        auto* e = static_cast<OxReflectedEntity*>(list->myObjects[i].get());
        if (e->entityId() != id) continue;
        OxEntityPublisher::readPdu(*pdu, *e->esr());
        e->heard(now);
        if (e->esr()->deactivated()) list->removeAt(i);
        return;
    }
    std::unique_ptr<OxReflectedEntity> fresh(new OxReflectedEntity(list, id));
    OxEntityPublisher::readPdu(*pdu, *fresh->esr());
    fresh->heard(now);
    if (fresh->esr()->deactivated() || !list->accepts(fresh.get())) return;
    list->myObjects.push_back(std::move(fresh));
}

OxReflectedEmitterSystemList::OxReflectedEmitterSystemList(OxExerciseConn* connection, int)
    : myConnection(connection) {
    if (!connection) return;
    connection->messageFactory()->addCreator(OxEmissionPdu::Kind, &OxEmissionPdu::create);
    connection->addMessageCallback(OxEmissionPdu::Kind, &OxReflectedEmitterSystemList::received, this);
}

OxReflectedEmitterSystemList::~OxReflectedEmitterSystemList() {
    if (myConnection)
        myConnection->removeMessageCallback(OxEmissionPdu::Kind, &OxReflectedEmitterSystemList::received, this);
}

OxReflectedEmitterSystem* OxReflectedEmitterSystemList::lookup(const OxEntityIdentifier& carrier, int number) {
    for (const auto& o : myObjects) {
        auto* s = static_cast<OxReflectedEmitterSystem*>(o.get());
        if (s->esr()->emittingEntityId() == carrier && s->esr()->emitterIdNumber() == number) return s;
    }
    return nullptr;
}

void OxReflectedEmitterSystemList::removing(OxReflectedObject* object) {
    myRemovals.call(static_cast<OxReflectedEmitterSystem*>(object));
}

void OxReflectedEmitterSystemList::received(OxBaseMsg* message, void* self) {
    auto* list = static_cast<OxReflectedEmitterSystemList*>(self);
    auto* pdu = dynamic_cast<OxEmissionPdu*>(message);
    if (!pdu) return;
    // The lists keep their own time: a caller may give the drain any received time.
    double now = OxSteadySeconds();
    list->expire(now);
    for (const OxEmitterSystemRepository& system : pdu->systems()) {
        OxReflectedEmitterSystem* known = list->lookup(system.emittingEntityId(), system.emitterIdNumber());
        if (known) {
            known->heard(now);
            if (system.beamCount() == 0) {
                for (std::size_t i = 0; i < list->myObjects.size(); ++i)
                    if (list->myObjects[i].get() == known) {
                        list->removeAt(i);
                        break;
                    }
                continue;
            }
            known->update(system);
            continue;
        }
        if (system.beamCount() == 0) continue;
        std::unique_ptr<OxReflectedEmitterSystem> fresh(new OxReflectedEmitterSystem(system));
        fresh->heard(now);
        if (!list->accepts(fresh.get())) continue;
        OxReflectedEmitterSystem* added = fresh.get();
        list->myObjects.push_back(std::move(fresh));
        list->myAdditions.call(added);
    }
}
