#include <lookoutcontrol/view/mimicVcPdu.h>

OxMimicVCPdu::OxMimicVCPdu(OxBufferPlaceHolder* holder) : OxAttachVCPdu(OxViewerMimic, holder) {}

void OxMimicVCPdu::printData() const { printRecord("Offset:"); }

OxOffsetMimicVCPdu::OxOffsetMimicVCPdu(OxBufferPlaceHolder* holder) : OxMimicVCPdu(holder) {
    setViewerCommand(OxViewerTurret);
}

