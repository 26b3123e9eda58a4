// SPDX-License-Identifier: MIT
#include <lookoutcontrol/view/modelessVcPdu.h>

#include <ts/dump.h>

// Sets up an entity-list record of RecordLength under the OxViewerModeless command.
OxModelessVCPdu::OxModelessVCPdu(OxBufferPlaceHolder* holder)
    : OxEntityListVCPdu(RecordLength, OxViewerModeless, holder) {}

const OxEntityIdentifier& OxModelessVCPdu::primary() const {
    // Both identifiers are read with an empty identifier as the get default and handed back
    // through cachedId.
    return cachedId(get(Primary, OxEntityIdentifier()));
}

const OxEntityIdentifier& OxModelessVCPdu::secondary() const {
    return cachedId(get(Secondary, OxEntityIdentifier()));
}

void OxModelessVCPdu::setPrimary(const OxEntityIdentifier& id) { set(Primary, id); }

void OxModelessVCPdu::setSecondary(const OxEntityIdentifier& id) { set(Secondary, id); }

void OxModelessVCPdu::printData() const {
    // Prints the common header first, then both identifiers, then the entity lists.
    OxLookoutControlPdu::printData();
    OxDumpString("Primary:", primary().string());
    OxDumpString("Secondary:", secondary().string());
    printEntityLists();
}
