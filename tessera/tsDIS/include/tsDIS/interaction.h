// SPDX-License-Identifier: MIT
#ifndef TSDIS_INTERACTION_H
#define TSDIS_INTERACTION_H

#include <tsDIS/pdu.h>

// In the DIS flavour an interaction is a PDU.
class OxInteraction : public OxPdu {
public:
    OxInteraction() = default;
    OxInteraction(const OxInteraction&) = default;
    OxInteraction& operator=(const OxInteraction&) = default;
    ~OxInteraction() override = default;

protected:
    // A received PDU (OxPdu's).
    OxInteraction(OxReceivedPdu received, OxBufferPlaceHolder* holder) : OxPdu(received, holder) {}
};

#endif
