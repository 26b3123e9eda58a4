// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_UNKNOWNLOOKOUTCONTROLPDU_H
#define LOOKOUTCONTROL_UNKNOWNLOOKOUTCONTROLPDU_H

#include <lookoutcontrol/lookoutControlPdu.h>

// A received kind-202 message that no factory recognised, kept as it came.
class OxUnknownLookoutControlPdu : public OxLookoutControlPdu {
public:
    // Inline, as every record's receiving constructor: made for each such datagram.
    OxUnknownLookoutControlPdu(OxReceivedPdu bytes, OxBufferPlaceHolder* holder, OxPduFactory* factory)
        : OxLookoutControlPdu(bytes, holder, factory) {}
    ~OxUnknownLookoutControlPdu() override;
};

#endif
