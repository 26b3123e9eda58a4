// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_GROUPVCPDU_H
#define LOOKOUTCONTROL_GROUPVCPDU_H

#include <lookoutcontrol/view/entityListSlots.h>
#include <lookoutcontrol/view/ignoreFlags.h>

// The viewer's group view of several entities (command 9): offsets and
// angles, a group command (0 group, any other value wide group) and the
// lists of entities to remove from and to add to the group.
//
// Text form: "groupCmd removeCount addCount radialOffset heading pitch
// headingOffset pitchOffset " followed by each remove entry, then each add
// entry, every one after a blank (a comma when an identifier holds a blank).
class OxGroupVCPdu : public OxEntityListVCPdu</*remove count at*/ 60> {
public:
    static constexpr int RecordLength = 68;  // with empty lists
    static constexpr OxRecordField<OxNetFloat32> RadialOffset{36, OxIgnoreRadialOffset};
    static constexpr OxRecordField<OxNetFloat32> Heading{40};
    static constexpr OxRecordField<OxNetFloat32> Pitch{44};
    static constexpr OxRecordField<OxNetFloat32> HeadingOffset{48, OxIgnoreHeadingOffset};
    static constexpr OxRecordField<OxNetFloat32> PitchOffset{52, OxIgnorePitchOffset};
    static constexpr OxRecordField<OxNetU32> GroupCmd{56};
    // The remove count at 60, the add count at 64, the slots from 68.

    explicit OxGroupVCPdu(OxBufferPlaceHolder* holder = nullptr)
        : OxEntityListVCPdu(RecordLength, OxViewerGroup, holder) {}
    OxGroupVCPdu(OxReceivedPdu bytes, OxBufferPlaceHolder* holder, OxPduFactory* factory)
        : OxEntityListVCPdu(bytes, holder, factory) {}
    ~OxGroupVCPdu() override = default;

    float radialOffset() const { return get(RadialOffset, 0.0f); }
    float heading() const { return get(Heading, 0.0f); }
    float pitch() const { return get(Pitch, 0.0f); }
    float headingOffset() const { return get(HeadingOffset, 0.0f); }
    float pitchOffset() const { return get(PitchOffset, 0.0f); }
    unsigned groupCmd() const { return get(GroupCmd, uint32_t(0)); }

    void setRadialOffset(float offset) { set(RadialOffset, offset); }
    void setHeading(float heading) { set(Heading, heading); }
    void setPitch(float pitch) { set(Pitch, pitch); }
    void setHeadingOffset(float offset) { set(HeadingOffset, offset); }
    void setPitchOffset(float offset) { set(PitchOffset, offset); }
    void setGroupCmd(int command) { set(GroupCmd, uint32_t(command)); }

    void printData() const override;
    // A text that would pass 399 characters holds only the entries that fit
    // whole.
    const char* string() const override;
    // Counts outside their ranges, or lists that would not fit a record,
    // leave the counts and the entries as they were.
    void setFromString(const char* text) override;
};

#endif
