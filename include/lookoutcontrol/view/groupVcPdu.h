#ifndef LOOKOUTCONTROL_GROUPVCPDU_H
#define LOOKOUTCONTROL_GROUPVCPDU_H

#include <lookoutcontrol/view/entityListSlots.h>

// The viewer's group view of several entities (command 9): offsets and
// angles, a group command (0 group, any other value wide group) and the
// lists of entities to remove from and to add to the group.
//
// Text form: "groupCmd removeCount addCount radialOffset heading pitch
// headingOffset pitchOffset " followed by each remove entry, then each add
// entry, every one after a blank (a comma when an identifier holds a blank).
class OxGroupVCPdu : public OxEntityListVCPdu</*remove count at*/ 60> {
public:
    // Byte offsets of the fields, each named for its field.
    static constexpr int RecordLength = 68;         // with empty lists
    static constexpr int RadialOffsetOffset = 36;   // OxNetFloat32, ignore bit 0x80000
    static constexpr int HeadingOffset = 40;        // OxNetFloat32
    static constexpr int PitchOffset = 44;          // OxNetFloat32
    static constexpr int HeadingOffsetOffset = 48;  // OxNetFloat32, ignore bit 0x800
    static constexpr int PitchOffsetOffset = 52;    // OxNetFloat32, ignore bit 0x1000
    static constexpr int GroupCmdOffset = 56;       // OxNetU32
    // The remove count at 60, the add count at 64, the slots from 68.

    explicit OxGroupVCPdu(OxBufferPlaceHolder* holder = nullptr);
    OxGroupVCPdu(const OxNetViewControlPdu* bytes, OxBufferPlaceHolder* holder, OxPduFactory* factory);
    ~OxGroupVCPdu() override;

    float radialOffset() const { return fieldValue<OxNetFloat32>(RadialOffsetOffset, 0.0f); }
    float heading() const { return fieldValue<OxNetFloat32>(HeadingOffset, 0.0f); }
    float pitch() const { return fieldValue<OxNetFloat32>(PitchOffset, 0.0f); }
    float headingOffset() const { return fieldValue<OxNetFloat32>(HeadingOffsetOffset, 0.0f); }
    float pitchOffset() const { return fieldValue<OxNetFloat32>(PitchOffsetOffset, 0.0f); }
    unsigned groupCmd() const { return fieldValue<OxNetU32>(GroupCmdOffset, uint32_t(0)); }

    void setRadialOffset(float offset) { setFieldValue<OxNetFloat32>(RadialOffsetOffset, offset); }
    void setHeading(float heading) { setFieldValue<OxNetFloat32>(HeadingOffset, heading); }
    void setPitch(float pitch) { setFieldValue<OxNetFloat32>(PitchOffset, pitch); }
    void setHeadingOffset(float offset) { setFieldValue<OxNetFloat32>(HeadingOffsetOffset, offset); }
    void setPitchOffset(float offset) { setFieldValue<OxNetFloat32>(PitchOffsetOffset, offset); }
    void setGroupCmd(int command) { setFieldValue<OxNetU32>(GroupCmdOffset, uint32_t(command)); }

    void printData() const override;
    // A text that would pass 399 characters holds only the entries that fit
    // whole.
    const char* string() const override;
    // Counts outside their ranges, or lists that would not fit a record,
    // leave the counts and the entries as they were.
    void setFromString(const char* text) override;
};

#endif
