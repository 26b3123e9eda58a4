#include <lookoutcontrol/view/mimicVcPdu.h>

OxMimicVCPdu::OxMimicVCPdu(OxBufferPlaceHolder* holder) : OxAttachVCPdu(OxViewerMimic, holder) {}

OxMimicVCPdu::OxMimicVCPdu(const OxNetViewControlPdu* bytes, OxBufferPlaceHolder* holder, OxPduFactory* factory)
    : OxAttachVCPdu(bytes, holder, factory) {}

OxMimicVCPdu::~OxMimicVCPdu() = default;

void OxMimicVCPdu::printData() const { printRecord("Offset:"); }

OxOffsetMimicVCPdu::OxOffsetMimicVCPdu(OxBufferPlaceHolder* holder) : OxMimicVCPdu(holder) {
    setViewerCommand(OxViewerTurret);
}

OxOffsetMimicVCPdu::OxOffsetMimicVCPdu(const OxNetViewControlPdu* bytes, OxBufferPlaceHolder* holder,
                                       OxPduFactory* factory)
    : OxMimicVCPdu(bytes, holder, factory) {}

OxOffsetMimicVCPdu::~OxOffsetMimicVCPdu() = default;
