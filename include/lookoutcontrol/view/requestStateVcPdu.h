// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_REQUESTSTATEVCPDU_H
#define LOOKOUTCONTROL_REQUESTSTATEVCPDU_H

#include <lookoutcontrol/lookoutControlPdu.h>

// Asks the viewer to report its current mode (command 14): the header alone,
// without an ignore mask or fields.
class OxRequestStateVCPdu : public OxLookoutControlPdu {
public:
    static constexpr int RecordLength = HeaderLength;

    explicit OxRequestStateVCPdu(OxBufferPlaceHolder* holder = nullptr)
        : OxLookoutControlPdu(RecordLength, OxViewerRequestState, holder) {}
    OxRequestStateVCPdu(OxReceivedPdu bytes, OxBufferPlaceHolder* holder, OxPduFactory* factory)
        : OxLookoutControlPdu(bytes, holder, factory) {}
    ~OxRequestStateVCPdu() override = default;
};

#endif
