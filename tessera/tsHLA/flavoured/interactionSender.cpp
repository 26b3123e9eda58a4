// SPDX-License-Identifier: MIT
#include "interactionSender.h"

#include "connCore.h"
#include "syncPoints.h"

#include <tsHLA/interaction.h>

#include <ts/notify.h>

#include <unistd.h>

#include <exception>

namespace {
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
// The answer awaited behind the last sends before the connection resigns, as a class.
constexpr int LastSends = -1;
}  // namespace

const std::string& OxHlaInteractionSender::className(int cls) const {
    return myCore.model().interactionClasses()[cls].qualifiedName;
}

bool OxHlaInteractionSender::send(const OxInteraction& interaction) {
    OxFlavourLink* link = myCore.link();
    if (!link) return false;
    int cls = myCore.model().interactionClassIndex(interaction.interactionClassName());
    if (cls < 0) {
        OxWarn->printf("Interaction class %s is not in the FOM\n", interaction.interactionClassName().c_str());
        return false;
    }
    try {
        publish(cls);
        sendAnswered();
        if (myPublications.keptNone() && !myPublications.awaits(cls)) {
            link->sendInteraction(cls, interaction.parameters());
            mySentSinceAnswer = true;
            return true;
        }
        if (myPublications.keptCount() >= MaxKeptSends) {
            if (myRefusedSends.note()) {
                std::string text = "Cannot send interaction " + interaction.interactionClassName() + ": " +
                                   std::to_string(myPublications.keptCount()) +
                                   " sends wait for the RTI to answer a publication";
                myRefusedSends.say(OxWarn, text.c_str(), "sends refused");
            }
            return false;
        }
        myPublications.keep(cls, interaction.parameters());
        return true;
    } catch (const std::exception& e) {
        OxWarn->printf("Cannot send interaction %s: %s\n", interaction.interactionClassName().c_str(), e.what());
        return false;
    }
}

void OxHlaInteractionSender::publish(int cls) {
    OxFlavourLink* link = myCore.link();
    if (!link) throw OxRtiLinkError("the connection is not joined");
    if (myPublications.published(cls)) return;
    link->publishInteractionClass(cls);
    myPublications.add(cls, AnswersPerPublication);
    askForAnswer(cls);
}

void OxHlaInteractionSender::askForAnswer(int cls) {
    mySentSinceAnswer = false;
    std::string label = std::string(AnswerLabel) + " " + std::to_string(getpid()) + " " + myCore.federateName() +
                        " " + std::to_string(++myAnswerCount);
    try {
        myPoints.ownRegistered(label);
        myCore.link()->requestAnswer(label);
        myPublications.asked(label, cls);
    } catch (const std::exception& e) {
        // no answer will come: the class's sends go out at once, as the RTI takes them
        myPoints.ownForgotten(label);
        myPublications.stopAwaiting(cls);
        std::string what = cls < 0 ? "the last sends" : "the publication of " + className(cls);
        OxWarn->printf("Cannot ask the RTI for an answer behind %s: %s\n", what.c_str(), e.what());
    }
}

void OxHlaInteractionSender::unpublish(int cls) {
    if (!myPublications.published(cls)) return;
    dropKept(cls, "the class was unpublished before the RTI answered");
    myPublications.remove(cls);
    if (OxFlavourLink* link = myCore.link()) link->unpublishInteractionClass(cls);
    sendAnswered();
}

void OxHlaInteractionSender::dropKept(int cls, const char* why) {
    int first = -1;
    std::size_t dropped = myPublications.drop(cls, first);
    if (!dropped) return;
    const std::string& name = className(first);
    std::string what = dropped > 1 ? std::to_string(dropped) + " interactions kept for the RTI's answer (the first of " + name
                                   : "1 interaction kept for the RTI's answer (of " + name;
    noteDropped(dropped, what + ") not sent: " + why);
}

// Said when the count passes the next power of two, as OxFailureTally does,
// with the count so far: a batch is one line.
void OxHlaInteractionSender::noteDropped(std::size_t count, const std::string& why) {
    bool say = false;
    for (std::size_t i = 0; i < count; ++i) say = myDroppedSends.note() || say;
    if (say) OxWarn->printf("%s (%ld kept sends not sent so far).\n", why.c_str(), myDroppedSends.count());
}

void OxHlaInteractionSender::sendAnswered() {
    OxFlavourLink* link = myCore.link();
    if (!link) return;
    for (int cls : myPublications.takeAskAgain())
        if (myPublications.awaits(cls)) askForAnswer(cls);
    OxHlaPublications::Kept next;
    while (myPublications.takeReady(next)) {
        try {
            link->sendInteraction(next.cls, next.values);
            mySentSinceAnswer = true;
        } catch (const std::exception& e) {
            noteDropped(1, "An interaction " + className(next.cls) + " kept for the RTI's answer was not sent: " +
                               e.what());
        }
    }
}

void OxHlaInteractionSender::finish() noexcept {
    OxHlaGuarded("sending the last interactions", [&] {
        auto deadline = OxHlaCallbackHold::deadlineIn(LastSendsWaitSeconds);
        // The RTI's other callbacks are kept, and go with the connection.
        OxHlaCallbackHold::Holding holding(myCore.hold());
        myCore.awaitRti(
            [&] {
                sendAnswered();
                return myPublications.keptNone();
            },
            deadline);
        // Unanswered still: sent as they are, to whoever the RTI knows of.
        if (!myPublications.keptNone() && myCore.link())
            OxWarn->printf("%zu interaction%s kept for the RTI's answer (the first of %s) sent without it as the "
                           "connection closes: a subscriber the RTI has not told of may miss %s.\n",
                           myPublications.keptCount(), myPublications.keptCount() > 1 ? "s" : "",
                           className(myPublications.firstKeptClass()).c_str(),
                           myPublications.keptCount() > 1 ? "them" : "it");
        myPublications.forgetAnswers();
        sendAnswered();
        dropKept(-1, "the connection closed without the RTI");
        // A federate that resigns right behind its last interactions lost
        // them now and then (OpenRTI): one more answer lets them through
        // the node first, within the same bound.
        if (!mySentSinceAnswer || !myCore.link()) return;
        myPublications.await(LastSends, 1);
        askForAnswer(LastSends);
        myCore.awaitRti([&] { return !myPublications.awaits(LastSends); }, deadline);
        myPublications.stopAwaiting(LastSends);
    });
}
