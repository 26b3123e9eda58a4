#include <lookoutcontrol/view/tetherVcPdu.h>

OxTetherVCPdu::OxTetherVCPdu(OxBufferPlaceHolder* holder) : OxAttachVCPdu(OxViewerTether, holder) {}

OxTetherVCPdu::OxTetherVCPdu(const OxNetViewControlPdu* bytes, OxBufferPlaceHolder* holder, OxPduFactory* factory)
    : OxAttachVCPdu(bytes, holder, factory) {}

OxTetherVCPdu::~OxTetherVCPdu() = default;

void OxTetherVCPdu::printData() const { printRecord("TopoUpOffset:"); }
