// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_TETHERTRACKVCPDU_H
#define LOOKOUTCONTROL_TETHERTRACKVCPDU_H

#include <lookoutcontrol/view/attachTrackVcPdu.h>

// Tethers the eyepoint to one entity at an offset while it tracks another
// (command 7).
class OxTetherTrackVCPdu : public OxAttachTrackVCPdu {
public:
    static constexpr OxRecordField<OxNetVector32> Offset = OxAttachTrackVCPdu::Offset.ignoring(OxIgnoreOffset);

    explicit OxTetherTrackVCPdu(OxBufferPlaceHolder* holder = nullptr)
        : OxAttachTrackVCPdu(OxViewerTetherTrack, holder) {}
    OxTetherTrackVCPdu(OxReceivedPdu bytes, OxBufferPlaceHolder* holder, OxPduFactory* factory)
        : OxAttachTrackVCPdu(bytes, holder, factory) {}
    ~OxTetherTrackVCPdu() override = default;
};

#endif
