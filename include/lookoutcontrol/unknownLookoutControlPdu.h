#ifndef LOOKOUTCONTROL_UNKNOWNLOOKOUTCONTROLPDU_H
#define LOOKOUTCONTROL_UNKNOWNLOOKOUTCONTROLPDU_H

#include <lookoutcontrol/lookoutControlPdu.h>

// A received kind-202 message that no factory recognised, kept as it came.
class OxUnknownLookoutControlPdu : public OxLookoutControlPdu {
public:
    OxUnknownLookoutControlPdu(const OxNetViewControlPdu* bytes, OxBufferPlaceHolder* holder, OxPduFactory* factory);
    ~OxUnknownLookoutControlPdu() override;
};

#endif
