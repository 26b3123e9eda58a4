// SPDX-License-Identifier: MIT
#ifndef TSHLA_CONNCORE_H
#define TSHLA_CONNCORE_H

// The state of one HLA exercise connection, shared by the public classes:
// the FOM model, the RTI link, the objects discovered, the callbacks, the
// node watch and the shutdown state. Every callback of the program runs
// from here, inside processIncoming, and what it throws stays here.

#include "publications.h"
#include "rtiLink.h"
#include "subscriptionTree.h"

#include <tsHLA/classDescRegistry.h>
#include <tsHLA/exerciseConn.h>
#include <tsHLA/fomMapper.h>
#include <tsHLA/fomModel.h>
#include <tsHLA/hlaObject.h>
#include <tsHLA/rtiNode.h>

#include <ts/failureTally.h>
#include <ts/registrationList.h>

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

class OxHlaPublishedObject;

class OxHlaConnCore {
public:
    explicit OxHlaConnCore(OxExerciseConn* conn);
    ~OxHlaConnCore();

    // Finds the FOM files, reads them, reaches the node and joins. With
    // uniqueName, the federate name gets the process identifier.
    void start(const std::string& execution, const std::string& federateName, const std::string& federateType,
               const std::string& fedFile, const std::vector<std::string>& modules, const std::string& address,
               bool uniqueName = true);
    void fail(OxExerciseConn::InitializationStatus status, const std::string& text);
    // The connection owns the mapper it was given.
    void setMapper(OxFomMapper* mapper) { myMapper.reset(mapper); }

    OxExerciseConn* conn() const { return myConn; }
    OxExerciseConn::InitializationStatus status() const { return myStatus; }
    const std::string& statusText() const { return myStatusText; }
    const std::string& executionName() const { return myExecution; }
    const std::string& federateName() const { return myFederateName; }
    const OxFomModel& model() const { return myModel; }
    // The link while joined and the RTI is there; null otherwise.
    OxRtiLink* link() const { return joined() ? myLink.get() : nullptr; }
    OxRtiLink* anyLink() const { return myLink.get(); }
    bool joined() const { return myStatus == OxExerciseConn::OxConnectionGood && myLink && !myShutDown; }
    OxClassDescRegistry* registry() const { return myRegistry.get(); }
    // The program's subscriptions (see subscriptionTree.h); null when not joined.
    OxSubscriptionTree* objectSubscriptions() const { return myObjectSubscriptions.get(); }
    OxSubscriptionTree* interactionSubscriptions() const { return myInteractionSubscriptions.get(); }

    void processIncoming(double maxWait);
    void addShutdownCb(OxRtiShutdownCb callback, void* user);
    void removeShutdownCb(OxRtiShutdownCb callback, void* user);
    bool shutDown() const { return myShutDown; }
    // Marks the RTI as gone; the callbacks run at the next processIncoming
    // (at once when inside it), each once.
    void rtiLost(const std::string& reason);

    bool passive() const { return myPassive; }
    void setPassive() { myPassive = true; }

    void addDiscoverCb(const OxHlaFlavour::ObjectClassHandle& cls, OxDiscoverObjectCb callback, void* user);
    void removeDiscoverCb(const OxHlaFlavour::ObjectClassHandle& cls, OxDiscoverObjectCb callback, void* user);
    void addInteractionCb(const OxHlaFlavour::InteractionClassHandle& cls, OxReceiveInteractionCb callback,
                          void* user);
    void removeInteractionCb(const OxHlaFlavour::InteractionClassHandle& cls, OxReceiveInteractionCb callback,
                             void* user);
    // Sends an interaction, publishing its class first when it is not. The
    // RTI routes a publisher's interactions only once the node has told it
    // the class's subscribers, so until the node has answered the
    // publication (connCore.cpp, AnswersPerPublication) a send is kept, and
    // every later one behind it so that the order stays the program's; the
    // drain sends them after the answers. False when refused: from a thread
    // not the connection's, or when too many wait. A kept send that is
    // dropped later (the RTI goes, the class is unpublished, the RTI refuses
    // it) is counted and said on OxWarn.
    bool send(const OxBaseMsg& message);
    // True on the thread that made the connection, the only one that may
    // use it; otherwise says so on OxWarn (sparingly) naming what was refused.
    bool onOwnThread(const char* what);
    // Achieves every synchronization point of the federation announced to
    // this connection, from the drain, and runs the callback (when given)
    // with its label: the program takes no part in the synchronization.
    void achieveEveryPoint(OxSyncPointCb achieved, void* user);
    // Publishes an interaction class once (throws OxRtiLinkError when the
    // RTI refuses); a program that will send one does so when it joins, so
    // that its first send finds the answers in and goes out at once.
    void publishInteraction(int cls);
    void unpublishInteraction(int cls);
    // Whether the class is published, by its descriptor or by a first send:
    // the one record of it, which the descriptors, the sends and the close use.
    bool interactionPublished(int cls) const { return myPublications.published(cls); }
    // Before the connection goes: the sends still kept go out once answered,
    // and the node answers behind the last sends, waiting for both a
    // bounded time.
    void finishSends() noexcept;
    // The one wait for an answer of the RTI outside the drain (a name
    // reservation, the answers the close waits for): evokes the RTI, its
    // other callbacks held, until answered(), the deadline or the RTI goes.
    // True when answered.
    bool awaitRti(const std::function<bool()>& answered, std::chrono::steady_clock::time_point deadline);
    static std::chrono::steady_clock::time_point deadlineIn(double seconds) {
        return std::chrono::steady_clock::now() +
               std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
    }
    // From the delivery (delivery.h), inside the RTI's callback: the answer
    // to one of this connection's synchronization points, and the
    // announcement of a point (any other label than those this connection
    // registered is the federation's: left alone unless achieveEveryPoint).
    void synchronizationAnswered(const std::string& label) noexcept;
    void synchronizationAnnounced(const std::string& label) noexcept;

    OxClock* clock() { return myClock.get(); }
    void setClock(OxClock* clock);
    void setEventIdIssuer(const std::string& issuer) { myIssuer = issuer; }
    std::string nextEventId();

    // From the backend, inside evoke.
    void discovered(const OxHlaFlavour::ObjectInstanceHandle& object, const OxHlaFlavour::ObjectClassHandle& cls,
                    const std::string& name, const std::string& producer);
    void reflected(const OxHlaFlavour::ObjectInstanceHandle& object, const OxHlaValues& values,
                   const std::string& producer);
    void removed(const OxHlaFlavour::ObjectInstanceHandle& object);
    void received(const OxHlaFlavour::InteractionClassHandle& cls, const OxHlaValues& values,
                  const std::string& producer);
    void provideUpdate(const OxHlaFlavour::ObjectInstanceHandle& object);
    // While the link waits for one answer of the RTI outside the drain (a
    // name reservation), the RTI hands it every other callback too; and the
    // HLA 1.3 interface lets no service be called while it ticks. The link
    // then holds (Holding), and the callbacks are kept for the drain, so that
    // the program's callbacks still run only inside processIncoming and may
    // call the RTI. Until those are handed on, later callbacks queue behind
    // them: the order stays the RTI's.
    class Holding {
    public:
        explicit Holding(OxHlaConnCore& core) : myCore(core) { ++myCore.myHolding; }
        ~Holding() { --myCore.myHolding; }
        Holding(const Holding&) = delete;
        Holding& operator=(const Holding&) = delete;

    private:
        OxHlaConnCore& myCore;
    };
    bool holding() const { return myHolding > 0 || (!myHeld.empty() && !myReplaying); }
    bool holdsCallbacks() const { return !myHeld.empty(); }

    // Runs a callback of the RTI, work(args...), guarded as what; while the
    // core holds, keeps it with a copy of its arguments for the drain. One
    // that cannot be kept (no memory) is lost: nothing thrown here reaches
    // the RTI.
    template <typename Work, typename... Args>
    void deliver(const char* what, Work work, const Args&... args) noexcept {
        if (!holding()) return guarded(what, [&] { work(args...); });
        try {
            myHeld.push_back({what, [=] { work(args...); }});
        } catch (...) {
            // the one loss allowed: the RTI must not see our exception
        }
    }

    // Runs a piece of the toolkit or the program; what it throws is
    // reported on OxWarn and goes no further.
    static void guarded(const char* what, const std::function<void()>& work) noexcept;

    OxHlaObject* object(const OxHlaFlavour::ObjectInstanceHandle& object) const;
    void addPublished(OxHlaPublishedObject* object);
    void removePublished(OxHlaPublishedObject* object);

    static OxFedAmbCreator theCreator;

private:
    template <typename H, typename F> struct Registration {
        H cls;
        int index;  // -1: every class
        F callback;
        void* user;
    };
    void runShutdown();
    void deliverHeld();
    void makeSubscriptionTrees();
    void askForAnswer(int cls);
    // Sends what the kept sends' answers let go, and ends the points announced.
    void sendAnswered();
    // Drops the kept sends of the class (every class: -1), saying why.
    void dropKept(int cls, const char* why);
    // Counts sends that did not go, and says so sparingly.
    void noteDropped(std::size_t count, const std::string& why);

    OxExerciseConn* myConn;
    OxExerciseConn::InitializationStatus myStatus = OxExerciseConn::OxConnectionGood;
    std::string myStatusText;
    std::string myExecution;
    std::string myFederateName;
    OxFomModel myModel;
    std::unique_ptr<OxFomMapper> myMapper;
    std::unique_ptr<OxRtiLink> myLink;
    std::unique_ptr<OxClassDescRegistry> myRegistry;
    std::unique_ptr<OxSubscriptionTree> myObjectSubscriptions;
    std::unique_ptr<OxSubscriptionTree> myInteractionSubscriptions;
    OxRtiAddress myAddress;
    OxRtiNodeWatch myWatch;
    bool myPassive = false;
    bool myShutDown = false;
    bool myShutdownRan = false;
    std::string myShutdownReason;
    std::vector<std::pair<OxRtiShutdownCb, void*>> myShutdownCbs;
    OxRegistrationList<Registration<OxHlaFlavour::ObjectClassHandle, OxDiscoverObjectCb>> myDiscoverCbs;
    OxRegistrationList<Registration<OxHlaFlavour::InteractionClassHandle, OxReceiveInteractionCb>> myInteractionCbs;
    std::map<OxHlaFlavour::ObjectInstanceHandle, std::unique_ptr<OxHlaObject>> myObjects;
    std::set<OxHlaPublishedObject*> myPublished;
    OxHlaPublications myPublications;
    // The labels of this connection's points not yet announced; those
    // announced, to be achieved from the drain (with whether they are ours).
    std::set<std::string> myOwnPoints;
    std::vector<std::pair<std::string, bool>> myAnnounced;
    OxSyncPointCb myPointAnnounced = nullptr;
    void* myPointUser = nullptr;
    bool myAchievesEveryPoint = false;
    unsigned long myAnswerCount = 0;
    // An interaction went out since the last answer was asked: the close asks one.
    bool mySentSinceAnswer = false;
    std::thread::id myThread = std::this_thread::get_id();
    OxFailureTally myRefusedSends;
    OxFailureTally myDroppedSends;
    OxFailureTally myForeignThreadCalls;
    std::unique_ptr<OxClock> myClock;
    std::string myIssuer;
    unsigned long myEventCount = 0;
    int myDepth = 0;
    int myHolding = 0;
    bool myReplaying = false;
    struct Held {
        const char* what;
        std::function<void()> work;
    };
    std::deque<Held> myHeld;
};

#endif
