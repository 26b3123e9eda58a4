// SPDX-License-Identifier: MIT
#ifndef TSHLA_CONNCORE_H
#define TSHLA_CONNCORE_H

// One HLA exercise connection inside the toolkit: it joins, and composes
// the parts that do the rest, each in its own file:
//   the flavour's link to the RTI (flavourLink.h, named at compile time),
//   where callbacks run or wait (callbackHold.h),
//   the RTI's end and the program's shutdown callbacks (rtiShutdown.h),
//   the objects discovered and published (objectRoster.h),
//   the interactions received (interactionReceipt.h) and sent, with the
//   publications and the sends kept for the RTI's answers
//   (interactionSender.h), the synchronization points (syncPoints.h),
//   the program's subscriptions (subscriptionTree.h) and the class
//   descriptors (classDescRegistry.h).
// Every callback of the program runs inside processIncoming, and what it
// throws stays here. The toolkit's classes reach a connection's parts
// through OxHlaConnCore::of.

#include "callbackHold.h"
#include "flavourLink.h"
#include "interactionReceipt.h"
#include "interactionSender.h"
#include "objectRoster.h"
#include "rtiShutdown.h"
#include "subscriptionTree.h"
#include "syncPoints.h"

#include <tsHLA/classDescRegistry.h>
#include <tsHLA/exerciseConn.h>
#include <tsHLA/fomMapper.h>
#include <tsHLA/fomModel.h>

#include <ts/failureTally.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class OxHlaConnCore {
public:
    explicit OxHlaConnCore(OxExerciseConn* conn);
    ~OxHlaConnCore();
    OxHlaConnCore(const OxHlaConnCore&) = delete;
    OxHlaConnCore& operator=(const OxHlaConnCore&) = delete;

    // The core of a connection, for the toolkit's classes that work on it.
    static OxHlaConnCore& of(OxExerciseConn& conn) { return *conn.myCore; }
    static const OxHlaConnCore& of(const OxExerciseConn& conn) { return *conn.myCore; }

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
    OxFlavourLink* link() const { return joined() ? myLink.get() : nullptr; }
    OxFlavourLink* anyLink() const { return myLink.get(); }
    bool joined() const { return myStatus == OxExerciseConn::OxConnectionGood && myLink && !myShutdown.shutDown(); }
    OxClassDescRegistry* registry() const { return myRegistry.get(); }
    // The program's subscriptions (see subscriptionTree.h); null when not joined.
    OxSubscriptionTree* objectSubscriptions() const { return myObjectSubscriptions.get(); }
    OxSubscriptionTree* interactionSubscriptions() const { return myInteractionSubscriptions.get(); }
    bool passive() const { return myPassive; }
    void setPassive() { myPassive = true; }

    OxHlaCallbackHold& hold() { return myHold; }
    OxHlaRtiShutdown& shutdown() { return myShutdown; }
    const OxHlaRtiShutdown& shutdown() const { return myShutdown; }
    OxHlaObjectRoster& objects() { return myObjects; }
    OxHlaInteractionReceipt& interactions() { return myReceipt; }
    OxHlaInteractionSender& sender() { return mySender; }
    OxHlaSyncPoints& points() { return myPoints; }

    // Hands every waiting callback on (waiting up to maxWait seconds for
    // the first), sends what the RTI's answers let go, achieves the points
    // announced, and runs the shutdown callbacks once the RTI is gone.
    void processIncoming(double maxWait);
    // Marks the RTI as gone and drops the sends kept; the shutdown
    // callbacks run at the next processIncoming (at once when inside it).
    void rtiLost(const std::string& reason);

    // Sends an interaction (interactionSender.h); refused from a thread
    // not the connection's.
    bool send(const OxBaseMsg& message);
    // True on the thread that made the connection, the only one that may
    // use it; otherwise says so on OxWarn (sparingly) naming what was refused.
    bool onOwnThread(const char* what);

    // The one wait for an answer of the RTI outside the drain (a name
    // reservation, the answers the close waits for): evokes the RTI, its
    // other callbacks held, until answered(), the deadline or the RTI goes.
    // True when answered.
    bool awaitRti(const std::function<bool()>& answered, std::chrono::steady_clock::time_point deadline);
    // That wait, bounded to seconds from each call, as a link takes it.
    OxRtiAnswerWait answerWait(double seconds);

    static OxFedAmbCreator theCreator;

private:
    void makeSubscriptionTrees();
    // Sends what the kept sends' answers let go, and achieves the points announced.
    void sendAnswered();

    OxExerciseConn* myConn;
    OxExerciseConn::InitializationStatus myStatus = OxExerciseConn::OxConnectionGood;
    std::string myStatusText;
    std::string myExecution;
    std::string myFederateName;
    OxFomModel myModel;
    std::unique_ptr<OxFomMapper> myMapper;
    OxHlaCallbackHold myHold;
    OxHlaRtiShutdown myShutdown;
    std::unique_ptr<OxFlavourLink> myLink;
    std::unique_ptr<OxClassDescRegistry> myRegistry;
    std::unique_ptr<OxSubscriptionTree> myObjectSubscriptions;
    std::unique_ptr<OxSubscriptionTree> myInteractionSubscriptions;
    bool myPassive = false;
    OxHlaObjectRoster myObjects{*this};
    OxHlaInteractionReceipt myReceipt{*this};
    OxHlaSyncPoints myPoints;
    OxHlaInteractionSender mySender{*this, myPoints};
    std::thread::id myThread = std::this_thread::get_id();
    OxFailureTally myForeignThreadCalls;
};

#endif
