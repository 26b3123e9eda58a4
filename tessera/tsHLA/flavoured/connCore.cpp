// SPDX-License-Identifier: MIT
#include "connCore.h"

#include <tsHLA/fomFiles.h>
#include <tsHLA/interaction.h>
#include <tsHLA/publishedObject.h>
#include <tsHLA/valueText.h>

#include <ts/notify.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <stdexcept>

OxFedAmbCreator OxHlaConnCore::theCreator = nullptr;

namespace {
// The shutdown reason of a node that went away.
std::string nodeGone(const OxRtiAddress& address) { return "the RTI node at " + address.url + " went away"; }
// How long a node's ending may take to close every connection it held.
constexpr double NodeEndingSeconds = 1.0;
// The label that begins this toolkit's synchronization points.
constexpr const char* AnswerLabel = "Tessera publication answer";
// The root answers a publication at once, with the subscriptions it knows.
// The OpenRTI built with the toolkit has each leaf tell the root of its
// subscriptions as they are made (cmake/openrti-patches), so the root knows
// every subscription that reached it and one answer is exact. Another
// OpenRTI's leaf tells its subscription only once told of the class's first
// publication: a second answer, asked after the first came, lets most of
// those reach this federate's leaf before the kept sends, but not all of
// them whatever the load (README, what the system does not do).
#ifdef OX_OPENRTI_LEAVES_TELL_SUBSCRIPTIONS
constexpr int AnswersPerPublication = 1;
#else
constexpr int AnswersPerPublication = 2;
#endif
// Sends kept at most while publications wait for their answers.
constexpr std::size_t MaxKeptSends = 4096;
// How long a connection that goes waits for the answers its last sends need.
constexpr double LastSendsWaitSeconds = 5.0;
constexpr double AnswerWaitSliceSeconds = 0.05;
// The answer awaited behind the last sends before the connection resigns, as a class.
constexpr int LastSends = -1;

}  // namespace

OxHlaConnCore::OxHlaConnCore(OxExerciseConn* conn) : myConn(conn), myClock(new OxClock) {}

OxHlaConnCore::~OxHlaConnCore() {
    myRegistry.reset();
    if (myLink) {
        if (!myShutDown) myLink->leave();
        myLink.reset();
    }
    myObjects.clear();
}

void OxHlaConnCore::fail(OxExerciseConn::InitializationStatus status, const std::string& text) {
    myStatus = status;
    myStatusText = text;
    OxWarn->printf("%s\n", text.c_str());
}

void OxHlaConnCore::start(const std::string& execution, const std::string& federateName,
                          const std::string& federateType, const std::string& fedFile,
                          const std::vector<std::string>& modules, const std::string& address,
                          bool uniqueName) {
    myExecution = execution;
    std::string base = federateName.empty() ? federateType : federateName;
    if (base.empty()) base = "federate";
    // Federate names are unique in a federation: two runs of one program join as two.
    myFederateName = uniqueName ? base + " " + std::to_string(getpid()) : base;

    if (execution.empty() || execution.find('/') != std::string::npos) {
        fail(OxExerciseConn::OxConnectionJoinFailed, "Federation execution name \"" + execution +
                                                         "\" is empty or holds a '/'");
        return;
    }
    std::vector<std::string> files;
    for (const std::string& name : std::vector<std::string>(1, fedFile)) {
        std::string path = OxFindFomFile(name);
        if (path.empty()) {
            fail(OxExerciseConn::OxConnectionFomError,
                 "FOM file " + name + " not found (looked in " + OxFomSearchText() + ")");
            return;
        }
        files.push_back(path);
    }
    for (const std::string& name : modules) {
        std::string path = OxFindFomFile(name);
        if (path.empty()) {
            fail(OxExerciseConn::OxConnectionFomError,
                 "FOM module " + name + " not found (looked in " + OxFomSearchText() + ")");
            return;
        }
        files.push_back(path);
    }
    std::string error;
    std::vector<std::string> modelFiles;
    std::string mim = OxStandardMimFile();
    bool withMim = std::string(OxHlaFlavour::Name) == "IEEE 1516-2010" && !mim.empty();
    if (withMim) modelFiles.push_back(mim);
    modelFiles.insert(modelFiles.end(), files.begin(), files.end());
    if (!myModel.load(modelFiles, &error)) {
        fail(OxExerciseConn::OxConnectionFomError, error);
        return;
    }
    if (myModel.objectClasses().empty() && myModel.interactionClasses().empty()) {
        fail(OxExerciseConn::OxConnectionFomError, "FOM file " + fedFile + " declares no class");
        return;
    }

    myAddress = OxResolveRtiAddress(address);
    if (!OxEnsureRtiNode(myAddress, &error)) {
        fail(OxExerciseConn::OxConnectionRtiUnreachable, error);
        return;
    }
    // Watched from before the join: a node that dies while the join is under
    // way leaves OpenRTI's leaf serving the federation on its own, and
    // nothing but the watch tells.
    myWatch.start(myAddress);
    OxHlaFlavour::FederateAmbassador* federate = theCreator ? theCreator() : nullptr;
    myLink.reset(OxNewRtiLink(*this, federate));
    try {
        myLink->join({myAddress.url, execution, files, myFederateName, federateType.empty() ? base : federateType});
    } catch (const std::exception& e) {
        myLink.reset();
        fail(OxExerciseConn::OxConnectionJoinFailed,
             "Cannot join federation execution " + execution + " at " + myAddress.url + ": " + e.what());
        return;
    }
    makeSubscriptionTrees();
    myRegistry.reset(new OxClassDescRegistry(myConn));
}

void OxHlaConnCore::makeSubscriptionTrees() {
    auto parents = [](const std::vector<OxFomModel::Class>& classes) {
        std::vector<int> list;
        for (const OxFomModel::Class& cls : classes) list.push_back(cls.parent);
        return list;
    };
    auto joinedLink = [this] {
        OxRtiLink* link = this->link();
        if (!link) throw std::runtime_error("the connection is not joined");
        return link;
    };
    myObjectSubscriptions.reset(new OxSubscriptionTree(
        parents(myModel.objectClasses()),
        [joinedLink](int cls, const OxSubscriptionTree::Subscription& s) {
            joinedLink()->subscribeObjectClass(cls, s.members, s.passive, s.region);
        },
        [joinedLink](int cls) { joinedLink()->unsubscribeObjectClass(cls); }));
    myInteractionSubscriptions.reset(new OxSubscriptionTree(
        parents(myModel.interactionClasses()),
        [joinedLink](int cls, const OxSubscriptionTree::Subscription& s) {
            joinedLink()->subscribeInteractionClass(cls, s.passive, s.region);
        },
        [joinedLink](int cls) { joinedLink()->unsubscribeInteractionClass(cls); }));
}

void OxHlaConnCore::guarded(const char* what, const std::function<void()>& work) noexcept {
    try {
        work();
    } catch (const std::exception& e) {
        try {
            OxWarn->printf("Exception in %s: %s\n", what, e.what());
        } catch (...) {
            // a warning that cannot be written is lost: this must not throw
        }
    } catch (...) {
        try {
            OxWarn->printf("Unknown exception in %s\n", what);
        } catch (...) {
            // a warning that cannot be written is lost: this must not throw
        }
    }
}

bool OxHlaConnCore::onOwnThread(const char* what) {
    if (std::this_thread::get_id() == myThread) return true;
    if (myForeignThreadCalls.note()) {
        std::string text = std::string("HLA connection of ") + myFederateName + ": " + what +
                           " refused: called from a thread other than the one that made the connection";
        myForeignThreadCalls.say(OxWarn, text.c_str(), "calls refused");
    }
    return false;
}

void OxHlaConnCore::achieveEveryPoint(OxSyncPointCb announced, void* user) {
    myAchievesEveryPoint = true;
    myPointAnnounced = announced;
    myPointUser = user;
}

void OxHlaConnCore::processIncoming(double maxWait) {
    if (!onOwnThread("a drain")) return;
    if (myDepth > 0) return;  // a callback draining again: nothing to do
    ++myDepth;
    deliverHeld();
    if (joined() && myWatch.lost()) rtiLost(nodeGone(myAddress));
    std::string failure;
    if (OxRtiLink* link = this->link()) {
        try {
            link->evoke(maxWait);
        } catch (const std::exception& e) {
            failure = std::string("the RTI failed: ") + e.what();
        }
    }
    // Those held while the RTI ran (by a wait inside one of this drain's
    // callbacks, or by a tick), before a failure that came after them.
    deliverHeld();
    if (!failure.empty()) rtiLost(failure);
    guarded("sending the interactions kept for an answer", [&] { sendAnswered(); });
    runShutdown();
    --myDepth;
}

void OxHlaConnCore::rtiLost(const std::string& reason) {
    if (myShutDown) return;
    myShutDown = true;
    // The RTI may report its lost connection before the watch has seen the
    // node go, while the node's ending is still closing its connections: a
    // node that is gone is named as such, whichever came first.
    myShutdownReason = myWatch.lost(NodeEndingSeconds) ? nodeGone(myAddress) : reason;
    dropKept(-1, myShutdownReason.c_str());
    if (myDepth > 0) runShutdown();
}

void OxHlaConnCore::deliverHeld() {
    if (myReplaying) return;
    myReplaying = true;
    while (!myHeld.empty()) {
        Held held = std::move(myHeld.front());
        myHeld.pop_front();
        guarded(held.what, held.work);
    }
    myReplaying = false;
}

void OxHlaConnCore::runShutdown() {
    if (!myShutDown || myShutdownRan) return;
    myShutdownRan = true;
    std::vector<std::pair<OxRtiShutdownCb, void*>> callbacks = myShutdownCbs;
    for (auto& entry : callbacks)
        guarded("an RTI shutdown callback", [&] { entry.first(myShutdownReason.c_str(), entry.second); });
}

void OxHlaConnCore::addShutdownCb(OxRtiShutdownCb callback, void* user) {
    if (callback) myShutdownCbs.emplace_back(callback, user);
}

void OxHlaConnCore::removeShutdownCb(OxRtiShutdownCb callback, void* user) {
    auto entry = std::find(myShutdownCbs.begin(), myShutdownCbs.end(), std::make_pair(callback, user));
    if (entry != myShutdownCbs.end()) myShutdownCbs.erase(entry);
}

void OxHlaConnCore::addDiscoverCb(const OxHlaFlavour::ObjectClassHandle& cls, OxDiscoverObjectCb callback,
                                  void* user) {
    if (!callback) return;
    int index = myLink ? myLink->objectClassIndex(cls) : -1;
    myDiscoverCbs.add({cls, index, callback, user});
}

void OxHlaConnCore::removeDiscoverCb(const OxHlaFlavour::ObjectClassHandle& cls, OxDiscoverObjectCb callback,
                                     void* user) {
    myDiscoverCbs.removeFirst([&](const auto& r) { return r.callback == callback && r.user == user && r.cls == cls; });
}

void OxHlaConnCore::addInteractionCb(const OxHlaFlavour::InteractionClassHandle& cls,
                                     OxReceiveInteractionCb callback, void* user) {
    if (!callback) return;
    int index = myLink ? myLink->interactionClassIndex(cls) : -1;
    myInteractionCbs.add({cls, index, callback, user});
}

void OxHlaConnCore::removeInteractionCb(const OxHlaFlavour::InteractionClassHandle& cls,
                                        OxReceiveInteractionCb callback, void* user) {
    myInteractionCbs.removeFirst(
        [&](const auto& r) { return r.callback == callback && r.user == user && r.cls == cls; });
}

bool OxHlaConnCore::send(const OxBaseMsg& message) {
    if (!onOwnThread("a send")) return false;
    const OxInteraction* interaction = dynamic_cast<const OxInteraction*>(&message);
    OxRtiLink* link = this->link();
    if (!interaction || !link) return false;
    int cls = myModel.interactionClassIndex(interaction->interactionClassName());
    if (cls < 0) {
        OxWarn->printf("Interaction class %s is not in the FOM\n", interaction->interactionClassName().c_str());
        return false;
    }
    try {
        publishInteraction(cls);
        sendAnswered();
        if (myPublications.keptNone() && !myPublications.awaits(cls)) {
            link->sendInteraction(cls, interaction->parameters());
            mySentSinceAnswer = true;
            return true;
        }
        if (myPublications.keptCount() >= MaxKeptSends) {
            if (myRefusedSends.note()) {
                std::string text = "Cannot send interaction " + interaction->interactionClassName() + ": " +
                                   std::to_string(myPublications.keptCount()) + " sends wait for the RTI to answer a publication";
                myRefusedSends.say(OxWarn, text.c_str(), "sends refused");
            }
            return false;
        }
        myPublications.keep(cls, interaction->parameters());
        return true;
    } catch (const std::exception& e) {
        OxWarn->printf("Cannot send interaction %s: %s\n", interaction->interactionClassName().c_str(), e.what());
        return false;
    }
}

void OxHlaConnCore::publishInteraction(int cls) {
    OxRtiLink* link = this->link();
    if (!link) throw OxRtiLinkError("the connection is not joined");
    if (myPublications.published(cls)) return;
    link->publishInteractionClass(cls);
    myPublications.add(cls, AnswersPerPublication);
    askForAnswer(cls);
}

void OxHlaConnCore::askForAnswer(int cls) {
    mySentSinceAnswer = false;
    std::string label = std::string(AnswerLabel) + " " + std::to_string(getpid()) + " " + myFederateName + " " +
                        std::to_string(++myAnswerCount);
    try {
        myOwnPoints.insert(label);
        link()->requestAnswer(label);
        myPublications.asked(label, cls);
    } catch (const std::exception& e) {
        // no answer will come: the class's sends go out at once, as the RTI takes them
        myOwnPoints.erase(label);
        myPublications.stopAwaiting(cls);
        std::string what = cls < 0 ? "the last sends" : "the publication of " + myModel.interactionClasses()[cls].qualifiedName;
        OxWarn->printf("Cannot ask the RTI for an answer behind %s: %s\n", what.c_str(), e.what());
    }
}

void OxHlaConnCore::unpublishInteraction(int cls) {
    if (!myPublications.published(cls)) return;
    dropKept(cls, "the class was unpublished before the RTI answered");
    myPublications.remove(cls);
    if (OxRtiLink* link = this->link()) link->unpublishInteractionClass(cls);
    sendAnswered();
}

void OxHlaConnCore::dropKept(int cls, const char* why) {
    int first = -1;
    std::size_t dropped = myPublications.drop(cls, first);
    std::string name = dropped ? myModel.interactionClasses()[first].qualifiedName : std::string();
    if (dropped)
        noteDropped(dropped, dropped > 1 ? std::to_string(dropped) + " interactions kept for the RTI's answer (the first of " +
                                               name + ") not sent: " + why
                                         : "1 interaction kept for the RTI's answer (of " + name + ") not sent: " + why);
}

// Said when the count passes the next power of two, as OxFailureTally does,
// with the count so far: a batch is one line.
void OxHlaConnCore::noteDropped(std::size_t count, const std::string& why) {
    bool say = false;
    for (std::size_t i = 0; i < count; ++i) say = myDroppedSends.note() || say;
    if (say) OxWarn->printf("%s (%ld kept sends not sent so far).\n", why.c_str(), myDroppedSends.count());
}

void OxHlaConnCore::sendAnswered() {
    OxRtiLink* link = this->link();
    if (!link) return;
    std::vector<std::pair<std::string, bool>> announced;
    announced.swap(myAnnounced);
    for (const auto& point : announced) {
        try {
            link->achieve(point.first);
        } catch (const std::exception& e) {
            // one of ours was only ever this federate's: the RTI drops it when the federate resigns
            if (!point.second)
                OxWarn->printf("Cannot achieve the synchronization point \"%s\": %s\n", point.first.c_str(), e.what());
            continue;
        }
        if (!point.second && myPointAnnounced) {
            auto callback = myPointAnnounced;
            void* user = myPointUser;
            guarded("a synchronization point callback", [&] { callback(point.first.c_str(), user); });
        }
    }
    for (int cls : myPublications.takeAskAgain())
        if (myPublications.awaits(cls)) askForAnswer(cls);
    OxHlaPublications::Kept next;
    while (myPublications.takeReady(next)) {
        try {
            link->sendInteraction(next.cls, next.values);
            mySentSinceAnswer = true;
        } catch (const std::exception& e) {
            noteDropped(1, "An interaction " + myModel.interactionClasses()[next.cls].qualifiedName +
                               " kept for the RTI's answer was not sent: " + e.what());
        }
    }
}

void OxHlaConnCore::finishSends() noexcept {
    guarded("sending the last interactions", [&] {
        auto deadline = OxHlaConnCore::deadlineIn(LastSendsWaitSeconds);
        // The RTI's other callbacks are kept, and go with the connection.
        Holding holding(*this);
        awaitRti(
            [&] {
                sendAnswered();
                return myPublications.keptNone();
            },
            deadline);
        // Unanswered still: sent as they are, to whoever the RTI knows of.
        if (!myPublications.keptNone() && link())
            OxWarn->printf("%zu interaction%s kept for the RTI's answer (the first of %s) sent without it as the "
                           "connection closes: a subscriber the RTI has not told of may miss %s.\n",
                           myPublications.keptCount(), myPublications.keptCount() > 1 ? "s" : "",
                           myModel.interactionClasses()[myPublications.firstKeptClass()].qualifiedName.c_str(),
                           myPublications.keptCount() > 1 ? "them" : "it");
        myPublications.forgetAnswers();
        sendAnswered();
        dropKept(-1, "the connection closed without the RTI");
        // A federate that resigns right behind its last interactions lost
        // them now and then (OpenRTI): one more answer lets them through
        // the node first, within the same bound.
        if (!mySentSinceAnswer || !link()) return;
        myPublications.await(LastSends, 1);
        askForAnswer(LastSends);
        awaitRti([&] { return !myPublications.awaits(LastSends); }, deadline);
        myPublications.stopAwaiting(LastSends);
    });
}

bool OxHlaConnCore::awaitRti(const std::function<bool()>& answered, std::chrono::steady_clock::time_point deadline) {
    Holding holding(*this);
    while (!answered()) {
        if (!link() || std::chrono::steady_clock::now() >= deadline) return false;
        link()->evoke(AnswerWaitSliceSeconds);
    }
    return true;
}

void OxHlaConnCore::synchronizationAnswered(const std::string& label) noexcept { myPublications.answered(label); }

void OxHlaConnCore::synchronizationAnnounced(const std::string& label) noexcept {
    bool ours = myOwnPoints.erase(label) > 0;
    if (!ours && !myAchievesEveryPoint) return;
    try {
        myAnnounced.emplace_back(label, ours);
    } catch (...) {
        // a point not ended stays until the federate resigns: nothing is lost
    }
}

void OxHlaConnCore::setClock(OxClock* clock) {
    if (clock && clock != myClock.get()) myClock.reset(clock);
}

std::string OxHlaConnCore::nextEventId() {
    return std::to_string(++myEventCount) + (myIssuer.empty() ? "" : " " + myIssuer);
}

OxHlaObject* OxHlaConnCore::object(const OxHlaFlavour::ObjectInstanceHandle& object) const {
    auto found = myObjects.find(object);
    return found == myObjects.end() ? nullptr : found->second.get();
}

void OxHlaConnCore::discovered(const OxHlaFlavour::ObjectInstanceHandle& object,
                               const OxHlaFlavour::ObjectClassHandle& cls, const std::string& name,
                               const std::string& producer) {
    int index = myLink ? myLink->objectClassIndex(cls) : -1;
    if (index < 0) return;  // a class this connection's FOM does not have
    if (myObjectSubscriptions) index = myObjectSubscriptions->shownClass(index);
    std::unique_ptr<OxHlaObject>& slot = myObjects[object];
    if (slot) return;  // discovered already
    slot.reset(new OxHlaObject(myConn, object, index, name));
    (void)producer;
    OxHlaObject* discovered = slot.get();
    ++myDepth;
    myDiscoverCbs.dispatch([&](const auto& r) {
        if (r.index >= 0 && !myModel.objectIsDescendant(index, r.index)) return true;
        guarded("a discovery callback", [&] { r.callback(discovered, r.user); });
        return this->object(object) != nullptr;  // none after one that removed it
    });
    --myDepth;
    if (OxRtiLink* link = this->link()) {
        guarded("asking for the values of a discovered object", [&] { link->requestUpdate(object, index); });
    }
}

void OxHlaConnCore::reflected(const OxHlaFlavour::ObjectInstanceHandle& object, const OxHlaValues& values,
                              const std::string& producer) {
    OxHlaObject* target = this->object(object);
    if (!target) return;
    OxStateMsg update(target->classIndex(), values);
    ++myDepth;
    guarded("a reflect callback", [&] { target->reflect(update, producer); });
    --myDepth;
}

void OxHlaConnCore::removed(const OxHlaFlavour::ObjectInstanceHandle& object) {
    auto found = myObjects.find(object);
    if (found == myObjects.end()) return;
    std::unique_ptr<OxHlaObject> gone = std::move(found->second);
    myObjects.erase(found);
    ++myDepth;
    guarded("a remove callback", [&] { gone->removed(); });
    --myDepth;
}

void OxHlaConnCore::received(const OxHlaFlavour::InteractionClassHandle& cls, const OxHlaValues& values,
                             const std::string& producer) {
    int index = myLink ? myLink->interactionClassIndex(cls) : -1;
    if (index < 0) return;
    int shown = myInteractionSubscriptions ? myInteractionSubscriptions->shownClass(index) : index;
    OxInteraction interaction;
    interaction.setReceived(myConn, myModel.interactionClasses()[shown].qualifiedName, producer);
    // Delivered as a subscribed ancestor: with that class's parameters only.
    std::vector<OxFomModel::Member> members = myModel.allInteractionMembers(shown);
    for (const auto& value : values) {
        bool known = shown == index;
        for (std::size_t m = 0; m < members.size() && !known; ++m) known = members[m].name == value.first;
        if (known) interaction.setParameter(value.first, value.second);
    }
    index = shown;
    ++myDepth;
    myInteractionCbs.dispatch([&](const auto& r) {
        if (r.index < 0 || myModel.interactionIsDescendant(index, r.index))
            guarded("an interaction callback", [&] { r.callback(&interaction, r.user); });
    });
    --myDepth;
}

void OxHlaConnCore::provideUpdate(const OxHlaFlavour::ObjectInstanceHandle& object) {
    for (OxHlaPublishedObject* published : myPublished)
        if (published->registered() && published->objectId() == object) published->provideUpdate();
}

void OxHlaConnCore::addPublished(OxHlaPublishedObject* object) { myPublished.insert(object); }
void OxHlaConnCore::removePublished(OxHlaPublishedObject* object) { myPublished.erase(object); }
