#include <lookoutcontrol/view/tetherTrackVcPdu.h>

OxTetherTrackVCPdu::OxTetherTrackVCPdu(OxBufferPlaceHolder* holder) : OxAttachTrackVCPdu(OxViewerTetherTrack, holder) {}

OxTetherTrackVCPdu::OxTetherTrackVCPdu(const OxNetViewControlPdu* bytes, OxBufferPlaceHolder* holder,
                                       OxPduFactory* factory)
    : OxAttachTrackVCPdu(bytes, holder, factory) {}

OxTetherTrackVCPdu::~OxTetherTrackVCPdu() = default;
