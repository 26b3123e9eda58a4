#include <lookoutcontrol/view/requestStateVcPdu.h>

OxRequestStateVCPdu::OxRequestStateVCPdu(OxBufferPlaceHolder* holder) {
    initPdu(RecordLength, holder);
    setViewerCommand(OxViewerRequestState);
}

OxRequestStateVCPdu::OxRequestStateVCPdu(const OxNetViewControlPdu* bytes, OxBufferPlaceHolder* holder,
                                         OxPduFactory* factory) {
    initPdu(bytes, holder, factory);
}

OxRequestStateVCPdu::~OxRequestStateVCPdu() = default;
