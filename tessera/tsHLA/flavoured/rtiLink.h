// SPDX-License-Identifier: MIT
#ifndef TSHLA_RTILINK_H
#define TSHLA_RTILINK_H

// What the connection core needs from an RTI interface; each flavour's
// backend implements it over its RTI ambassador. Classes are named by their
// index in the connection's FOM model, members by name. Calls throw
// OxRtiLinkError with a readable text when the RTI refuses.

#include <tsHLAflavour.h>

#include <tsHLA/hlaObject.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

class OxHlaConnCore;

class OxRtiLinkError : public std::runtime_error {
public:
    enum Kind { Other, IllegalName, NameInUse };
    explicit OxRtiLinkError(const std::string& text, Kind kind = Other) : std::runtime_error(text), myKind(kind) {}
    Kind kind() const { return myKind; }

private:
    Kind myKind;
};

typedef std::vector<std::pair<std::string, OxHlaValue>> OxHlaValues;

struct OxRtiJoin {
    std::string url;            // the RTI node
    std::string execution;
    std::vector<std::string> fomFiles;  // the FED file first, then the modules
    std::string federateName;
    std::string federateType;
};

class OxRtiLink {
public:
    virtual ~OxRtiLink() = default;

    // Connects, creates the execution when it does not exist, and joins.
    virtual void join(const OxRtiJoin& join) = 0;
    // Resigns and disconnects; swallows every error.
    virtual void leave() noexcept = 0;
    // Runs the RTI's waiting callbacks (waiting up to maxWait seconds for
    // the first when > 0).
    virtual void evoke(double maxWait) = 0;

    // Handle tables, filled after join from the model's class names; an
    // unknown class gives the invalid handle, and an invalid or unknown
    // handle the index -1.
    virtual OxHlaFlavour::ObjectClassHandle objectClassHandle(int index) const = 0;
    virtual OxHlaFlavour::InteractionClassHandle interactionClassHandle(int index) const = 0;
    virtual int objectClassIndex(const OxHlaFlavour::ObjectClassHandle& handle) const = 0;
    virtual int interactionClassIndex(const OxHlaFlavour::InteractionClassHandle& handle) const = 0;

    virtual void subscribeObjectClass(int cls, const std::vector<std::string>& attributes, bool passive,
                                      int region) = 0;
    virtual void unsubscribeObjectClass(int cls) = 0;
    virtual void publishObjectClass(int cls, const std::vector<std::string>& attributes) = 0;
    virtual void unpublishObjectClass(int cls) = 0;
    virtual void subscribeInteractionClass(int cls, bool passive, int region) = 0;
    virtual void unsubscribeInteractionClass(int cls) = 0;
    virtual void publishInteractionClass(int cls) = 0;
    virtual void unpublishInteractionClass(int cls) = 0;

    // Registers an object (an empty name: the RTI names it). A refused name
    // throws OxRtiLinkError of kind IllegalName or NameInUse.
    virtual OxHlaFlavour::ObjectInstanceHandle registerObject(int cls, const std::string& name) = 0;
    virtual std::string objectName(const OxHlaFlavour::ObjectInstanceHandle& object) = 0;
    virtual void updateAttributes(const OxHlaFlavour::ObjectInstanceHandle& object, int cls,
                                  const OxHlaValues& values) = 0;
    virtual void deleteObject(const OxHlaFlavour::ObjectInstanceHandle& object) = 0;
    virtual void requestUpdate(const OxHlaFlavour::ObjectInstanceHandle& object, int cls) = 0;
    virtual void sendInteraction(int cls, const OxHlaValues& values) = 0;

    // Asks the federation's root for an answer that comes after its answers
    // to everything this federate asked before: a synchronization point of
    // this federate alone. The federate ambassador reports the registration
    // (OxDelivery::pointAnswer) and the announcement
    // (OxDelivery::pointAnnouncement); achieve ends the point.
    virtual void requestAnswer(const std::string& label) = 0;
    virtual void achieve(const std::string& label) = 0;

    // Regions over the dimensions X and Y; keys are the link's own.
    virtual int createRegion() = 0;
    virtual void setRegionBounds(int region, const std::string& dimension, uint64_t lower, uint64_t upper) = 0;
    virtual void deleteRegion(int region) noexcept = 0;
    virtual uint64_t dimensionUpperBound(const std::string& dimension) = 0;

    virtual OxHlaFlavour::RtiAmbassador* rtiAmbassador() = 0;
    virtual OxHlaFlavour::FederateAmbassador* federateAmbassador() = 0;
};

// Makes the flavour's link; the core hands it the federate ambassador the
// program's creator made (or null for the toolkit's own), which the link owns.
OxRtiLink* OxNewRtiLink(OxHlaConnCore& core, OxHlaFlavour::FederateAmbassador* federate);

#endif
