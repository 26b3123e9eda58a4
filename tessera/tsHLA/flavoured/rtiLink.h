// SPDX-License-Identifier: MIT
#ifndef TSHLA_RTILINK_H
#define TSHLA_RTILINK_H

// What the links share. A link is a flavour's backend over its RTI
// ambassador; the flavour names its type, OxFlavourLink (flavourLink.h in
// the flavour's folder), which the core holds as it is. Every link offers
// the same calls: join and leave, evoke (the RTI's waiting callbacks, up to
// maxWait seconds for the first), the handle tables (a class by its index
// in the connection's FOM model and back; unknown: the invalid handle, -1),
// publishing and subscribing, objects (registerObject takes the core's wait
// for a name reservation), interactions, the one-federate synchronization
// points that answer a publication (requestAnswer, achieve), regions, the
// ambassadors, and for the delivery (delivery.h) a callback's values by
// name and its producer. Members are named by name. Calls throw
// OxRtiLinkError with a readable text when the RTI refuses.

#include <tsHLAflavour.h>

#include <tsHLA/hlaObject.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

class OxRtiLinkError : public std::runtime_error {
public:
    enum Kind { Other, IllegalName, NameInUse };
    explicit OxRtiLinkError(const std::string& text, Kind kind = Other) : std::runtime_error(text), myKind(kind) {}
    Kind kind() const { return myKind; }

private:
    Kind myKind;
};

typedef std::vector<std::pair<std::string, OxHlaValue>> OxHlaValues;

// Waits, evoking the RTI, until answered() (true) or the wait's bound or the
// RTI's end (false): the core's wait for one answer (OxHlaCallbackHold::await).
typedef std::function<bool(const std::function<bool()>& answered)> OxRtiAnswerWait;

struct OxRtiJoin {
    std::string url;            // the RTI node
    std::string execution;
    std::vector<std::string> fomFiles;  // the FED file first, then the modules
    std::string federateName;
    std::string federateType;
};

// The supplement of a callback on an interface that names no producer.
struct OxNoProducer {};

#endif
