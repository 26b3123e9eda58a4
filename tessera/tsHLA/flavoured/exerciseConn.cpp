// SPDX-License-Identifier: MIT
#include "connCore.h"
#include "pduCarriage.h"

#include <tsHLA/exerciseConn.h>
#include <tsHLA/exerciseConnInitializer.h>
#include <tsHLA/interaction.h>

namespace {
std::vector<std::string> texts(const std::vector<OxString>& list) {
    std::vector<std::string> out;
    for (const OxString& item : list) out.push_back(item.stdString());
    return out;
}
// A null C string becomes empty, which start then treats as missing.
std::string text(const char* value) { return value ? value : ""; }
}  // namespace

const char* OxExerciseConn::tesseraVersion() { return OX_TESSERA_HLA_VERSION; }

OxExerciseConn::OxExerciseConn(const char* execName, const char* federateName, const char* federateType,
                               const OxString& fedFile, OxFomMapper* mapper, const OxString& rtiAddress,
                               const std::vector<OxString>& modules, InitializationStatus* status)
    : myCore(new OxHlaConnCore(this)), myCarriage(new OxHlaPduCarriage(*this)) {
    // The mapper is handed to the core before start, so it is owned and deleted even when start
    // fails.
    myCore->setMapper(mapper);
    // uniqueName is left at its default, so the process identifier is always appended here.
    myCore->start(text(execName), text(federateName), text(federateType), fedFile.stdString(), texts(modules),
                  rtiAddress.stdString());
    // Failures are reported through the status, not thrown.
    if (status) *status = myCore->status();
}

OxExerciseConn::OxExerciseConn(const OxExerciseConnInitializer& initializer, InitializationStatus* status)
    : myCore(new OxHlaConnCore(this)), myCarriage(new OxHlaPduCarriage(*this)) {
    // A program built for another interface or toolkit version throws before start, so nothing is
    // joined.
    if (initializer.rtiInterface() != OxHlaFlavour::Name || initializer.builtVersion() != tesseraVersion())
        throw OxTsRtiMismatchException("the program was built for " + OxString(initializer.rtiInterface()) + " (" +
                                           OxString(initializer.builtVersion()) + "), this toolkit runs " +
                                           OxString(OxHlaFlavour::Name) + " (" + OxString(tesseraVersion()) + ")",
                                       __PRETTY_FUNCTION__, __FILE__, __LINE__);
    myCore->setMapper(new OxRprFomMapper(initializer.rprFomVersion(), initializer.rprFomRevision()));
    myCore->start(initializer.execName().stdString(), initializer.federateName().stdString(),
                  initializer.federateType().stdString(), initializer.fedFileName().stdString(),
                  texts(initializer.fomModules()), initializer.rtiAddress().stdString(),
                  initializer.federateName().length() == 0);
    if (status) *status = myCore->status();
}

OxExerciseConn::OxExerciseConn(const char* execName, const char* federateName, const char* federateType,
                               const OxString& fedFile, const char* mapperLibrary, void* mapperInitData,
                               const OxString& rtiAddress, const std::vector<OxString>& modules,
                               InitializationStatus* status)
    : myCore(new OxHlaConnCore(this)), myCarriage(new OxHlaPduCarriage(*this)) {
    (void)execName, (void)federateName, (void)federateType, (void)fedFile, (void)mapperInitData, (void)rtiAddress,
        (void)modules;
    // This constructor always fails with OxConnectionMapperFailed and never joins; the other
    // arguments are ignored.
    myCore->fail(OxConnectionMapperFailed, "FOM-mapper library " + text(mapperLibrary) +
                                               " cannot be loaded: this toolkit has only its built-in RPR FOM mapper");
    if (status) *status = myCore->status();
}

OxExerciseConn::~OxExerciseConn() {
    // The sender finishes before the core, and with it the link, is destroyed.
    myCore->sender().finish();
    // Guarded so a throw while leaving the federation is warned about instead of escaping the
    // destructor.
    OxHlaGuarded("closing the exercise connection", [&] { myCore.reset(); });
}

OxExerciseConn::InitializationStatus OxExerciseConn::initializationStatus() const { return myCore->status(); }
const std::string& OxExerciseConn::statusText() const { return myCore->statusText(); }
const std::string& OxExerciseConn::executionName() const { return myCore->executionName(); }
const std::string& OxExerciseConn::federateName() const { return myCore->federateName(); }
// The second wait argument is ignored.
void OxExerciseConn::processIncoming(double maxWait, double) { myCore->processIncoming(maxWait); }
void OxExerciseConn::addRtiShutdownCb(OxRtiShutdownCb callback, void* user) { myCore->shutdown().addCb(callback, user); }
void OxExerciseConn::removeRtiShutdownCb(OxRtiShutdownCb callback, void* user) {
    myCore->shutdown().removeCb(callback, user);
}
bool OxExerciseConn::rtiShutDown() const { return myCore->shutdown().shutDown(); }
void OxExerciseConn::enablePassiveSubscribe() { myCore->setPassive(); }
bool OxExerciseConn::passiveSubscribe() const { return myCore->passive(); }
void OxExerciseConn::achieveAnnouncedPoints(OxSyncPointCb achieved, void* user) {
    myCore->points().achieveEveryPoint(achieved, user);
}
OxClassDescRegistry* OxExerciseConn::classDescRegistry() { return myCore->registry(); }
const OxFomModel& OxExerciseConn::fomModel() const { return myCore->model(); }

void OxExerciseConn::addDiscoverObjectCb(OxHlaFlavour::ObjectClassHandle cls, OxDiscoverObjectCb callback,
                                         void* user) {
    myCore->objects().addDiscoverCb(cls, callback, user);
}
void OxExerciseConn::removeDiscoverObjectCb(OxHlaFlavour::ObjectClassHandle cls, OxDiscoverObjectCb callback,
                                            void* user) {
    myCore->objects().removeDiscoverCb(cls, callback, user);
}

void OxExerciseConn::addReceiveInteractionCb(OxHlaFlavour::InteractionClassHandle cls,
                                             OxReceiveInteractionCb callback, void* user,
                                             boost::shared_ptr<OxDDMRegion> region) {
    // The callback is registered even when no region subscription can be made.
    myCore->interactions().addCb(cls, callback, user);
    OxClassDescRegistry* registry = myCore->registry();
    // Region subscription needs both a region and the registry, which exists only after a
    // successful join.
    if (!region || !registry) return;
    // Through the region: the class named, or every class subscribed so far.
    if (OxInterClassDesc* desc = registry->interactionClassDesc(cls)) {
        desc->subscribe(std::wstring(), region);
        return;
    }
    for (OxInterClassDesc* desc : registry->interactionClassDescs())
        if (desc->subscribed()) desc->subscribe(std::wstring(), region);
}

void OxExerciseConn::removeReceiveInteractionCb(OxHlaFlavour::InteractionClassHandle cls,
                                                OxReceiveInteractionCb callback, void* user) {
    myCore->interactions().removeCb(cls, callback, user);
}

bool OxExerciseConn::sendMessage(const OxBaseMsg& message) {
    // PDUs travel wrapped in a carrier interaction; a failed wrap returns false without sending.
    const OxPdu* pdu = OxHlaPduCarriage::pduOf(message);
    if (!pdu) return myCore->send(message);
    OxInteraction carrier;
    return myCarriage->wrap(*pdu, carrier) && myCore->send(carrier);
}

bool OxExerciseConn::carryPdus(int kind, const std::string& className, const std::string& parameterName) {
    return myCarriage->carry(kind, className, parameterName);
}
OxPduFactory* OxExerciseConn::messageFactory() { return myCarriage->factory(); }
void OxExerciseConn::addMessageCallback(int kind, OxMessageCallback callback, void* userData) {
    myCarriage->addCallback(kind, callback, userData);
}
void OxExerciseConn::removeMessageCallback(int kind, OxMessageCallback callback, void* userData) {
    myCarriage->removeCallback(kind, callback, userData);
}
long OxExerciseConn::malformedCount() const { return myCarriage->malformedCount() + myMalformedValues; }
long OxExerciseConn::unhandledCount() const { return myCarriage->unhandledCount(); }
void OxExerciseConn::setEventIdIssuer(const OxString& issuer) { myIssuer = issuer.stdString(); }
OxString OxExerciseConn::eventId() {
    // The counter is incremented first; e.g. issuer "A" on the third call gives "3 A", and with no
    // issuer just "3".
    return OxString(std::to_string(++myEventCount) + (myIssuer.empty() ? "" : " " + myIssuer));
}
OxClock* OxExerciseConn::connectionClock() { return myClock.get(); }
void OxExerciseConn::setConnectionClock(OxClock* clock) {
    // A null or identical clock is ignored; a new one replaces the owned clock, deleting the old.
    if (clock && clock != myClock.get()) myClock.reset(clock);
}
// The creator is static, so it applies to every connection started after this call.
void OxExerciseConn::setFedAmbCreator(OxFedAmbCreator creator) { OxHlaConnCore::theCreator = creator; }

OxHlaFlavour::FederateAmbassador* OxExerciseConn::fedAmb() {
    // anyLink, so the ambassador is returned while the link exists even after the RTI is lost.
    OxFlavourLink* link = myCore->anyLink();
    return link ? link->federateAmbassador() : nullptr;
}

OxHlaFlavour::RtiAmbassador* OxExerciseConn::rtiAmb() {
    OxFlavourLink* link = myCore->anyLink();
    return link ? link->rtiAmbassador() : nullptr;
}
