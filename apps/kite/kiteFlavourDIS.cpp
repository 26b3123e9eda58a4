// SPDX-License-Identifier: MIT
// The program's steps on the DIS build.
#include "kiteFlavour.h"
#include "kiteInitializer.h"

#include <cmath>

namespace OxKiteFlavour {
namespace {
constexpr double pi = 3.141592653589793;
}

// Runs before the command line is parsed; pid is unused here, and the application number is the
// folded process identifier from kite.cpp.
void configure(OxKiteInitializer& initializer, int, int applicationNumber) {
    initializer.setDisVersionToSend(7);
    initializer.setTimeStampType(1);
    initializer.setApplicationNumber(applicationNumber);
}

// The entity is known by its identifier; its name is kept as it is.
void namePublishedObject(OxKiteInitializer&, int) {}

std::unique_ptr<OxExerciseConn> connect(OxKiteInitializer& initializer, OxExerciseConn::InitializationStatus* status) {
    // Never null on DIS; the connection's constructor fills status, which kite.cpp checks after
    // setting the clock.
    return std::unique_ptr<OxExerciseConn>(new OxExerciseConn(initializer, status));
}

std::unique_ptr<OxReflectedEntityList> entityList(OxExerciseConn* connection) {
    return std::unique_ptr<OxReflectedEntityList>(new OxReflectedEntityList(connection, false, false, 503));
}

// The rotation threshold within [-pi, pi], with its trace 1 + 2 cos.
void setPublishingThresholds(double rotation, double translation, double time) {
    // For example, the 3° from kite.cpp (0.05236 rad) stays as it is, giving a trace threshold of
    // 1 + 2 × 0.99863 = 2.99726; a rotation of 4 rad clamps to pi and gives a trace of -1.
    double clamped = std::fmax(-pi, std::fmin(pi, rotation));
    OxEntityPublisher::setDfltRotationThreshold(clamped);
    OxEntityPublisher::setDfltTraceThreshold(1.0 + 2.0 * std::cos(clamped));
    OxEntityPublisher::setDfltTranslationThreshold(translation);
    // The time threshold is set on the object publisher's defaults, not the entity publisher's.
    OxObjectPublisher::setDfltTimeThreshold(time);
}

// No RTI: nothing ends the exercise from outside.
void watchShutdown(OxExerciseConn*, void (*)(const char*, void*), int*) {}

void drain(OxExerciseConn& connection) { connection.processIncoming(-1.0, 100); }

OxEntityPublisher* newPublisher(const OxEntityType& type, OxExerciseConn* connection, const OxEntityIdentifier& id,
                                const char*) {
    // The name is ignored; on DIS the entity is known only by its identifier.
    return new OxEntityPublisher(type, connection, id);
}

OxReflectedEmitterSystemList* newEmitterList(OxExerciseConn* connection) {
    return new OxReflectedEmitterSystemList(connection, 503);
}

OxEmitterSystemPublisher* newEmitterPublisher(OxExerciseConn* connection, const OxEntityPublisher* publisher,
                                              const OxEntityIdentifier& emittingEntityId) {
    // Created under the default identifier; the repository then names both the emitting entity and
    // the publisher's entity as host.
    auto* emitter = new OxEmitterSystemPublisher(connection, OxEntityIdentifier::defaultId());
    emitter->esr()->setEmittingEntityId(emittingEntityId);
    emitter->esr()->setHostEntityId(publisher->entityId());
    return emitter;
}

OxKiteFire* newFire(const OxEntityPublisher* publisher, const OxKiteEntityName& target) {
    auto* fire = new OxFirePdu(nullptr);
    fire->setAttackerId(publisher->entityId());
    fire->setTargetId(target);
    fire->setMunitionId(OxEntityIdentifier::nullId());
    return fire;
}

// The publisher is unused here; the identifier comes straight from the connection.
void stampEvent(OxKiteFire& fire, OxExerciseConn* connection, const OxEntityPublisher*) {
    fire.setEventId(connection->eventId());
}

std::unique_ptr<OxKiteDetonation> newDetonation(const OxKiteFire& fire) {
    return std::unique_ptr<OxKiteDetonation>(new OxDetonationPdu(fire, nullptr));
}

}  // namespace OxKiteFlavour
