// SPDX-License-Identifier: MIT
#ifndef TSHLA_INTERACTIONSENDER_H
#define TSHLA_INTERACTIONSENDER_H

// The interactions a connection sends. The RTI routes a publisher's
// interactions only once the node has told it the class's subscribers, so
// until the node has answered the class's publication (a point of this
// federate alone, asked behind it) a send is kept, and every later one
// behind it so that the order stays the program's; the drain sends them
// after the answers. A kept send that does not go (the RTI goes, the class
// is unpublished, the RTI refuses it) is counted and said on OxWarn.

#include "publications.h"

#include <ts/failureTally.h>

#include <cstddef>
#include <string>

class OxHlaConnCore;
class OxHlaSyncPoints;
class OxInteraction;

class OxHlaInteractionSender {
public:
    OxHlaInteractionSender(OxHlaConnCore& core, OxHlaSyncPoints& points) : myCore(core), myPoints(points) {}

    // False when refused: the class is not in the FOM, the RTI refuses, or
    // too many sends wait.
    bool send(const OxInteraction& interaction);
    // Publishes an interaction class once (throws OxRtiLinkError when the
    // RTI refuses); a program that will send one does so when it joins, so
    // that its first send finds the answers in and goes out at once.
    void publish(int cls);
    void unpublish(int cls);
    // Whether the class is published, by its descriptor or by a first send:
    // the one record of it, which the descriptors, the sends and the close use.
    bool published(int cls) const { return myPublications.published(cls); }
    // From the RTI's callback: the answer to one of this connection's points.
    void answered(const std::string& label) noexcept { myPublications.answered(label); }
    // Sends what the answers let go (from the drain).
    void sendAnswered();
    // Drops the kept sends of the class (every class: -1), saying why.
    void dropKept(int cls, const char* why);
    // Before the connection goes: the sends still kept go out once answered,
    // and the node answers behind the last sends, waiting for both a
    // bounded time.
    void finish() noexcept;

private:
    void askForAnswer(int cls);
    // Counts sends that did not go, and says so sparingly.
    void noteDropped(std::size_t count, const std::string& why);
    const std::string& className(int cls) const;

    OxHlaConnCore& myCore;
    OxHlaSyncPoints& myPoints;
    OxHlaPublications myPublications;
    unsigned long myAnswerCount = 0;
    // An interaction went out since the last answer was asked: the close asks one.
    bool mySentSinceAnswer = false;
    OxFailureTally myRefusedSends;
    OxFailureTally myDroppedSends;
};

#endif
