// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_PIVOTVCPDU_H
#define LOOKOUTCONTROL_PIVOTVCPDU_H

#include <lookoutcontrol/returnSlot.h>
#include <lookoutcontrol/lookoutControlPdu.h>
#include <lookoutcontrol/view/ignoreFlags.h>

#include <ts/vector.h>

// Places the eyepoint around a point in the world by radius and angles
// (command 12). Its accessors are virtual, and the dump and both text
// operations reach every field through them.
// Text form: "radius bodyHeading pitch headingOffset pitchOffset roll x y z".
class OxPivotVCPdu : public OxLookoutControlPdu {
public:
    static constexpr int RecordLength = 84;
    static constexpr OxRecordField<OxNetFloat32> Radius{36, OxIgnoreRadius};
    static constexpr OxRecordField<OxNetFloat32> BodyHeading{40, OxIgnoreBodyHeading};
    static constexpr OxRecordField<OxNetFloat32> Pitch{44, OxIgnorePitch};
    static constexpr OxRecordField<OxNetFloat32> HeadingOffset{48};
    static constexpr OxRecordField<OxNetFloat32> PitchOffset{52};
    static constexpr OxRecordField<OxNetFloat32> Roll{56};
    static constexpr OxRecordField<OxNetVector64> PivotPoint{60, OxIgnoreLocation};  // x, y, z (unaligned)

    explicit OxPivotVCPdu(OxBufferPlaceHolder* holder = nullptr)
        : OxLookoutControlPdu(RecordLength, OxViewerPivot, holder) {}
    OxPivotVCPdu(OxReceivedPdu bytes, OxBufferPlaceHolder* holder, OxPduFactory* factory)
        : OxLookoutControlPdu(bytes, holder, factory) {}
    ~OxPivotVCPdu() override = default;

    void printData() const override;
    void setFromString(const char* text) override;
    const char* string() const override;

    virtual float radius() const;
    virtual void setRadius(float radius);
    virtual float bodyHeading() const;
    virtual void setBodyHeading(float heading);
    virtual float pitch() const;
    virtual void setPitch(float pitch);
    virtual float headingOffset() const;
    virtual void setHeadingOffset(float offset);
    virtual float pitchOffset() const;
    virtual void setPitchOffset(float offset);
    virtual float roll() const;
    virtual void setRoll(float roll);
    virtual const OxVector64& pivotPoint() const;
    virtual void setPivotPoint(const OxVector64& point);

private:
    mutable OxReturnSlot<OxVector64> myPivotPoint;
};

#endif
