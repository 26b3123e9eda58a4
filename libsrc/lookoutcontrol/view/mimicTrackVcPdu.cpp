#include <lookoutcontrol/view/mimicTrackVcPdu.h>

OxMimicTrackVCPdu::OxMimicTrackVCPdu(OxBufferPlaceHolder* holder) : OxAttachTrackVCPdu(OxViewerMimicTrack, holder) {}

OxMimicTrackVCPdu::OxMimicTrackVCPdu(const OxNetViewControlPdu* bytes, OxBufferPlaceHolder* holder,
                                     OxPduFactory* factory)
    : OxAttachTrackVCPdu(bytes, holder, factory) {}

OxMimicTrackVCPdu::~OxMimicTrackVCPdu() = default;
