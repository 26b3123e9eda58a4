#ifndef LOOKOUTCONTROL_ORBITVCPDU_H
#define LOOKOUTCONTROL_ORBITVCPDU_H

#include <lookoutcontrol/view/markedEntityVcPdu.h>

// Circles the eyepoint around an entity (command 5) at a radius and an
// azimuth rate.
// Text form: "id radius azimuthRate heading pitch headingOffset pitchOffset
// roll marking", or joined by commas when the marking text holds a blank.
class OxOrbitVCPdu : public OxMarkedEntityVCPdu {
public:
    // Byte offsets of the fields, each named for its field.
    static constexpr int RecordLength = 134;
    static constexpr int RadiusOffset = 36;         // OxNetFloat32, ignore bit 0x200
    static constexpr int AzimuthRateOffset = 40;    // OxNetFloat32, ignore bit 0x40000
    static constexpr int HeadingOffset = 44;        // OxNetFloat32, ignore bit 0x8
    static constexpr int PitchOffset = 48;          // OxNetFloat32, ignore bit 0x10
    static constexpr int HeadingOffsetOffset = 52;  // OxNetFloat32
    static constexpr int PitchOffsetOffset = 56;    // OxNetFloat32
    static constexpr int RollOffset = 60;           // OxNetFloat32
    static constexpr int AttachIdOffset = 64;       // OxNetEntityIdentifier, ignore bit 0x100000
    static constexpr int MarkingTextOffset = 70;    // 64 characters, only in a full record

    explicit OxOrbitVCPdu(OxBufferPlaceHolder* holder = nullptr);
    OxOrbitVCPdu(const OxNetViewControlPdu* bytes, OxBufferPlaceHolder* holder, OxPduFactory* factory);
    ~OxOrbitVCPdu() override;

    float radius() const { return fieldValue<OxNetFloat32>(RadiusOffset, 0.0f); }
    float azimuthRate() const { return fieldValue<OxNetFloat32>(AzimuthRateOffset, 0.0f); }
    float heading() const { return fieldValue<OxNetFloat32>(HeadingOffset, 0.0f); }
    float pitch() const { return fieldValue<OxNetFloat32>(PitchOffset, 0.0f); }
    float headingOffset() const { return fieldValue<OxNetFloat32>(HeadingOffsetOffset, 0.0f); }
    float pitchOffset() const { return fieldValue<OxNetFloat32>(PitchOffsetOffset, 0.0f); }
    float roll() const { return fieldValue<OxNetFloat32>(RollOffset, 0.0f); }
    const OxEntityIdentifier& attachId() const { return entityIdAt(AttachIdOffset, myAttachId); }
    const OxString& markingText() const { return markingTextAt(MarkingTextOffset, RecordLength, myMarkingText); }

    void setRadius(float radius) { setFieldValue<OxNetFloat32>(RadiusOffset, radius); }
    void setAzimuthRate(float rate) { setFieldValue<OxNetFloat32>(AzimuthRateOffset, rate); }
    void setHeading(float heading) { setFieldValue<OxNetFloat32>(HeadingOffset, heading); }
    void setPitch(float pitch) { setFieldValue<OxNetFloat32>(PitchOffset, pitch); }
    void setHeadingOffset(float offset) { setFieldValue<OxNetFloat32>(HeadingOffsetOffset, offset); }
    void setPitchOffset(float offset) { setFieldValue<OxNetFloat32>(PitchOffsetOffset, offset); }
    void setRoll(float roll) { setFieldValue<OxNetFloat32>(RollOffset, roll); }
    void setAttachId(const OxEntityIdentifier& id) { setEntityIdAt(AttachIdOffset, id); }
    // Keeps the first 64 characters; does nothing unless the record is full.
    void setMarkingText(const OxString& text) { setMarkingTextAt(MarkingTextOffset, RecordLength, text); }

    void printData() const override;
    const char* string() const override;
    void setFromString(const char* text) override;

private:
    mutable OxEntityIdentifier myAttachId;
    mutable OxString myMarkingText;
};

#endif
