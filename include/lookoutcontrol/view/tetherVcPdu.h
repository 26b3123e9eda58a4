// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_TETHERVCPDU_H
#define LOOKOUTCONTROL_TETHERVCPDU_H

#include <lookoutcontrol/view/attachVcPdu.h>

// Tethers the eyepoint to an entity (command 1): an offset in the entity's
// topographic up frame and an orientation of the eyepoint.
class OxTetherVCPdu : public OxAttachVCPdu {
public:
    static constexpr OxRecordField<OxNetVector32> TopoUpOffset = Offset.ignoring(OxIgnoreTopoUpOffset);
    static constexpr OxRecordField<OxNetEulerAngles> Orientation =
        OxAttachVCPdu::Orientation.ignoring(OxIgnoreOrientation);

    explicit OxTetherVCPdu(OxBufferPlaceHolder* holder = nullptr)
        : OxAttachVCPdu(OxViewerTether, holder) {}
    OxTetherVCPdu(OxReceivedPdu bytes, OxBufferPlaceHolder* holder, OxPduFactory* factory)
        : OxAttachVCPdu(bytes, holder, factory) {}
    ~OxTetherVCPdu() override = default;

    const OxVector64& topoUpOffset() const { return attachOffset(); }
    const OxTaitBryan& orientation() const { return attachOrientation(); }
    void setTopoUpOffset(const OxVector64& offset) { setAttachOffset(offset); }
    void setOrientation(const OxTaitBryan& orientation) { setAttachOrientation(orientation); }

    void printData() const override;
};

#endif
