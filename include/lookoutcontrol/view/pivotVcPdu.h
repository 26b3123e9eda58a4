#ifndef LOOKOUTCONTROL_PIVOTVCPDU_H
#define LOOKOUTCONTROL_PIVOTVCPDU_H

#include <lookoutcontrol/lookoutControlPdu.h>

#include <ts/vector.h>

// Places the eyepoint around a point in the world by radius and angles
// (command 12). Its accessors are virtual, and the dump and both text
// operations reach every field through them.
// Text form: "radius bodyHeading pitch headingOffset pitchOffset roll x y z".
class OxPivotVCPdu : public OxLookoutControlPdu {
public:
    // Byte offsets of the fields, each named for its field.
    static constexpr int RecordLength = 84;
    static constexpr int RadiusOffset = 36;         // OxNetFloat32, ignore bit 0x200
    static constexpr int BodyHeadingOffset = 40;    // OxNetFloat32, ignore bit 0x400
    static constexpr int PitchOffset = 44;          // OxNetFloat32, ignore bit 0x10
    static constexpr int HeadingOffsetOffset = 48;  // OxNetFloat32
    static constexpr int PitchOffsetOffset = 52;    // OxNetFloat32
    static constexpr int RollOffset = 56;           // OxNetFloat32
    static constexpr int PivotPointOffset = 60;     // x, y, z: OxNetFloat64 each (unaligned), ignore bits 0x7

    explicit OxPivotVCPdu(OxBufferPlaceHolder* holder = nullptr);
    OxPivotVCPdu(const OxNetViewControlPdu* bytes, OxBufferPlaceHolder* holder, OxPduFactory* factory);
    ~OxPivotVCPdu() override;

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
    mutable OxVector64 myPivotPoint;
};

#endif
