// SPDX-License-Identifier: MIT
#include "link1516.h"

#include <RTI/RTIambassadorFactory.h>

#include <vector>

std::unique_ptr<OxRti1516::Ambassador> OxRti1516::ambassador() {
    std::vector<std::wstring> arguments;
    // The factory is given an empty argument list.
    return rti1516::RTIambassadorFactory().createRTIambassador(arguments);
}

OxRti1516::FederateHandle OxRti1516::join(Ambassador& rti, FederateAmbassador& federate, const OxRtiJoin& join) {
    // This interface has no connect, so the node's address leads the execution name, joined to it
    // by a slash.
    std::wstring execution = OxRtiWide(join.url + "/" + join.execution);
    try {
        // Only the first FOM file is used. An empty list makes at() throw std::out_of_range before
        // any RTI call.
        rti.createFederationExecution(execution, OxRtiWide(join.fomFiles.at(0)));
    } catch (const rti1516::FederationExecutionAlreadyExists&) {
        // another federate made it first: join it
    }
    return rti.joinFederationExecution(OxRtiWide(join.federateType), execution, federate);
}
