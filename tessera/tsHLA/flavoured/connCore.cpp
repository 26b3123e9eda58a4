// SPDX-License-Identifier: MIT
#include "connCore.h"

#include <tsHLA/fomFiles.h>
#include <tsHLA/interaction.h>

#include <ts/notify.h>

#include <unistd.h>

#include <chrono>
#include <exception>
#include <stdexcept>

OxFedAmbCreator OxHlaConnCore::theCreator = nullptr;

namespace {
// Seconds each evoke inside awaitRti may wait for a callback; the hold's await keeps calling that
// evoke until answered(), the deadline, or the evoke reports that no link is left.
constexpr double AnswerWaitSliceSeconds = 0.05;
}  // namespace

OxHlaConnCore::OxHlaConnCore(OxExerciseConn* conn) : myConn(conn) {}

// The objects go after the link, with the other parts.
OxHlaConnCore::~OxHlaConnCore() {
    // The registry is released first, while the link it was built over still exists.
    myRegistry.reset();
    if (myLink) {
        // The federation is left only while the RTI is not known to be shut down; after a loss the
        // link is dropped without leaving.
        if (!myShutdown.shutDown()) myLink->leave();
        myLink.reset();
    }
}

// Each call overwrites the status and text, so the last failure wins; the status stays
// OxConnectionGood until this is called, and joined() requires that status.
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
    // Fallback order is federate name, then type, then "federate"; e.g. an empty name, type "Sim"
    // and process 4321 give "Sim 4321" with uniqueName.
    std::string base = federateName.empty() ? federateType : federateName;
    if (base.empty()) base = "federate";
    // Federate names are unique in a federation: two runs of one program join as two.
    myFederateName = uniqueName ? base + " " + std::to_string(getpid()) : base;

    // The checks run in order and the first failure returns, leaving myLink null so joined() stays
    // false and link() returns null.
    if (execution.empty() || execution.find('/') != std::string::npos) {
        fail(OxExerciseConn::OxConnectionJoinFailed, "Federation execution name \"" + execution +
                                                         "\" is empty or holds a '/'");
        return;
    }
    std::vector<std::string> files;
    // The main FOM file is looked up like a module and must be found first; files keeps the order
    // fed file then modules, and join receives that order.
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
    // When the flavour asks for the standard MIM and it is found, it is loaded into the model
    // ahead of the FOM files but is not in the files handed to join.
    bool withMim = OxFlavourLink::WithStandardMim && !mim.empty();
    if (withMim) modelFiles.push_back(mim);
    modelFiles.insert(modelFiles.end(), files.begin(), files.end());
    if (!myModel.load(modelFiles, &error)) {
        fail(OxExerciseConn::OxConnectionFomError, error);
        return;
    }
    // A model that loads but has neither object nor interaction classes is refused.
    if (myModel.objectClasses().empty() && myModel.interactionClasses().empty()) {
        fail(OxExerciseConn::OxConnectionFomError, "FOM file " + fedFile + " declares no class");
        return;
    }

    OxRtiAddress node = OxResolveRtiAddress(address);
    if (!OxEnsureRtiNode(node, &error)) {
        fail(OxExerciseConn::OxConnectionRtiUnreachable, error);
        return;
    }
    // Watched from before the join: a node that dies while the join is under
    // way leaves OpenRTI's leaf serving the federation on its own, and
    // nothing but the watch tells.
    myShutdown.watch(node);
    // Without a creator set through setFedAmbCreator, the link gets a null ambassador.
    OxHlaFlavour::FederateAmbassador* federate = theCreator ? theCreator() : nullptr;
    myLink.reset(new OxFlavourLink(myConn, myModel, myHold, federate));
    try {
        // The federate type falls back to the same base as the name when empty.
        myLink->join({node.url, execution, files, myFederateName, federateType.empty() ? base : federateType});
    } catch (const std::exception& e) {
        // The link is dropped before fail, so no subscription trees or registry are made and their
        // accessors stay null.
        myLink.reset();
        fail(OxExerciseConn::OxConnectionJoinFailed,
             "Cannot join federation execution " + execution + " at " + node.url + ": " + e.what());
        return;
    }
    makeSubscriptionTrees();
    myRegistry.reset(new OxClassDescRegistry(myConn));
}

void OxHlaConnCore::makeSubscriptionTrees() {
    // The trees take each class's parent index, in the model's class order.
    auto parents = [](const std::vector<OxFomModel::Class>& classes) {
        std::vector<int> list;
        for (const OxFomModel::Class& cls : classes) list.push_back(cls.parent);
        return list;
    };
    // The lambdas look the link up when a subscription is applied, not when the tree is made, and
    // throw if the connection is no longer joined or the RTI is gone by then.
    auto joinedLink = [this] {
        OxFlavourLink* link = this->link();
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

bool OxHlaConnCore::onOwnThread(const char* what) {
    // myThread is taken at construction, so the thread that built the connection is the only one
    // accepted.
    if (std::this_thread::get_id() == myThread) return true;
    // The tally decides whether this refusal is reported; refusals not reported are still refused.
    if (myForeignThreadCalls.note()) {
        std::string text = std::string("HLA connection of ") + myFederateName + ": " + what +
                           " refused: called from a thread other than the one that made the connection";
        myForeignThreadCalls.say(OxWarn, text.c_str(), "calls refused");
    }
    return false;
}

void OxHlaConnCore::processIncoming(double maxWait) {
    if (!onOwnThread("a drain")) return;
    if (myHold.inside()) return;  // a callback draining again: nothing to do
    // While this guard lives the hold counts as inside, which stops a nested drain and lets
    // rtiLost run the shutdown callbacks at once.
    OxHlaCallbackHold::Inside inside(myHold);
    // Callbacks held since the last drain go out before the node is checked.
    myHold.deliverHeld();
    // A node the watch saw die counts as a lost RTI before any evoke.
    if (joined() && myShutdown.nodeLost()) rtiLost(myShutdown.nodeGone());
    std::string failure;
    if (OxFlavourLink* link = this->link()) {
        try {
            // A throw from evoke is only recorded here, so the callbacks held meanwhile are
            // delivered before the loss is reported.
            link->evoke(maxWait);
        } catch (const std::exception& e) {
            failure = std::string("the RTI failed: ") + e.what();
        }
    }
    // Those held while the RTI ran (by a wait inside one of this drain's
    // callbacks, or by a tick), before a failure that came after them.
    myHold.deliverHeld();
    if (!failure.empty()) rtiLost(failure);
    // Guarded so that a throw while sending cannot skip the shutdown callbacks.
    OxHlaGuarded("sending the interactions kept for an answer", [&] { sendAnswered(); });
    myShutdown.runCallbacks();
}

void OxHlaConnCore::rtiLost(const std::string& reason) {
    // When lost() returns false nothing more is done here.
    if (!myShutdown.lost(reason)) return;
    mySender.dropKept(-1, myShutdown.reason().c_str());
    // Outside a drain the shutdown callbacks wait for the next processIncoming.
    if (myHold.inside()) myShutdown.runCallbacks();
}

bool OxHlaConnCore::send(const OxBaseMsg& message) {
    if (!onOwnThread("a send")) return false;
    // Only OxInteraction messages are sent; any other message type returns false.
    const OxInteraction* interaction = dynamic_cast<const OxInteraction*>(&message);
    return interaction && mySender.send(*interaction);
}

void OxHlaConnCore::sendAnswered() {
    // Points are achieved only while joined with the RTI present; the sender's answered sends are
    // attempted either way.
    if (OxFlavourLink* link = this->link())
        myPoints.achieveAnnounced([link](const std::string& label) { link->achieve(label); });
    mySender.sendAnswered();
}

bool OxHlaConnCore::awaitRti(const std::function<bool()>& answered, std::chrono::steady_clock::time_point deadline) {
    auto evoke = [this] {
        OxFlavourLink* link = this->link();
        if (link) link->evoke(AnswerWaitSliceSeconds);
        // Returning false once link() is null (not joined or RTI gone) ends the await.
        return link != nullptr;
    };
    return myHold.await(answered, evoke, deadline);
}

OxRtiAnswerWait OxHlaConnCore::answerWait(double seconds) {
    // The deadline is computed each time the returned wait is called, not when answerWait is.
    return [this, seconds](const std::function<bool()>& answered) {
        return awaitRti(answered, OxHlaCallbackHold::deadlineIn(seconds));
    };
}

