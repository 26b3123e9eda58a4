#ifndef LOOKOUTCONTROL_TETHERTRACKVCPDU_H
#define LOOKOUTCONTROL_TETHERTRACKVCPDU_H

#include <lookoutcontrol/view/attachTrackVcPdu.h>

// Tethers the eyepoint to one entity at an offset while it tracks another
// (command 7). Ignore bits: offset 0xE000, attach entity 0x100000, track
// entity 0x200000.
class OxTetherTrackVCPdu : public OxAttachTrackVCPdu {
public:
    explicit OxTetherTrackVCPdu(OxBufferPlaceHolder* holder = nullptr);
    OxTetherTrackVCPdu(const OxNetViewControlPdu* bytes, OxBufferPlaceHolder* holder, OxPduFactory* factory);
    ~OxTetherTrackVCPdu() override;
};

#endif
