#ifndef LOOKOUTCONTROL_MIMICTRACKVCPDU_H
#define LOOKOUTCONTROL_MIMICTRACKVCPDU_H

#include <lookoutcontrol/view/attachTrackVcPdu.h>

// Mimics one entity at an offset while tracking another (command 8): the
// tether-track record under its own command. Ignore bits: the offset is
// governed by the location bits 0x7, attach entity 0x100000, track entity
// 0x200000.
class OxMimicTrackVCPdu : public OxAttachTrackVCPdu {
public:
    explicit OxMimicTrackVCPdu(OxBufferPlaceHolder* holder = nullptr);
    OxMimicTrackVCPdu(const OxNetViewControlPdu* bytes, OxBufferPlaceHolder* holder, OxPduFactory* factory);
    ~OxMimicTrackVCPdu() override;
};

#endif
