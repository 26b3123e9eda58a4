// SPDX-License-Identifier: MIT
#include "link1516e.h"

#include <RTI/RTIambassadorFactory.h>

#include <vector>

namespace {
// Looks up a federate's name for a producer. Any RTI exception, such as one for a federate that
// has left, yields an empty string and does not fail the callback.
std::string federateName(rti1516e::RTIambassador& rti, const rti1516e::FederateHandle& federate) {
    try {
        return OxRtiNarrow(rti.getFederateName(federate));
    } catch (const rti1516e::Exception&) {
        return std::string();  // one that left: no name
    }
}
}  // namespace

std::unique_ptr<OxRti1516e::Ambassador> OxRti1516e::ambassador() {
    return rti1516e::RTIambassadorFactory().createRTIambassador();
}

OxRti1516e::FederateHandle OxRti1516e::join(Ambassador& rti, FederateAmbassador& federate, const OxRtiJoin& join) {
    // The callback model is HLA_EVOKED, so the RTI runs callbacks only when they are evoked.
    // Connect comes first because create and join act through the connected ambassador.
    rti.connect(federate, rti1516e::HLA_EVOKED, OxRtiWide(join.url));
    std::vector<std::wstring> modules;
    // Every FOM file is passed as a module, both to create and to join.
    for (const std::string& file : join.fomFiles) modules.push_back(OxRtiWide(file));
    try {
        rti.createFederationExecution(OxRtiWide(join.execution), modules);
    } catch (const rti1516e::FederationExecutionAlreadyExists&) {
        // another federate made it first: join it
    }
    // Unlike IEEE 1516-2000, the join also takes the federate name and the modules.
    return rti.joinFederationExecution(OxRtiWide(join.federateName), OxRtiWide(join.federateType),
                                OxRtiWide(join.execution), modules);
}

// Any exception from disconnect is swallowed, so leaving can go on and this call stays noexcept.
void OxRti1516e::disconnect(Ambassador& rti) noexcept {
    try {
        rti.disconnect();
    } catch (...) {
        // leaving goes on: a node that is gone has nothing to disconnect from
    }
}

// Gives an empty name when the RTI reports no producing federate, or when that federate's name
// cannot be found.
std::string OxRti1516e::producer(Ambassador& rti, const ReflectInfo& info) {
    return info.hasProducingFederate ? federateName(rti, info.producingFederate) : std::string();
}

std::string OxRti1516e::producer(Ambassador& rti, const ReceiveInfo& info) {
    return info.hasProducingFederate ? federateName(rti, info.producingFederate) : std::string();
}
