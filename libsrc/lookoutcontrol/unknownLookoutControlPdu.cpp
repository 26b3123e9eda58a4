#include <lookoutcontrol/unknownLookoutControlPdu.h>

OxUnknownLookoutControlPdu::OxUnknownLookoutControlPdu(const OxNetViewControlPdu* bytes, OxBufferPlaceHolder* holder,
                                                       OxPduFactory* factory)
    : OxLookoutControlPdu(bytes, holder, factory) {}

OxUnknownLookoutControlPdu::~OxUnknownLookoutControlPdu() = default;
