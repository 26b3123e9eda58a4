#include <lookoutcontrol/view/tetherVcPdu.h>

OxTetherVCPdu::OxTetherVCPdu(OxBufferPlaceHolder* holder) : OxAttachVCPdu(OxViewerTether, holder) {}

void OxTetherVCPdu::printData() const { printRecord("TopoUpOffset:"); }
