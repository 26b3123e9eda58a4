#ifndef LOOKOUTCONTROL_TRACKVCPDU_H
#define LOOKOUTCONTROL_TRACKVCPDU_H

#include <lookoutcontrol/view/markedEntityVcPdu.h>

#include <ts/vector.h>

// Puts the eyepoint at a world location, looking at a tracked entity
// (command 6).
// Text form: "trackId x y z marking", or joined by commas when the marking
// text holds a blank.
class OxTrackVCPdu : public OxMarkedEntityVCPdu {
public:
    static constexpr int RecordLength = 134;
    // Bytes 36 to 39 are not used.
    static constexpr int WorldLocationOffset = 40;  // x, y, z: OxNetFloat64 each, ignore bits 0x7
    static constexpr int TrackIdOffset = 64;        // OxNetEntityIdentifier, ignore bit 0x100000
    static constexpr int MarkingTextOffset = 70;    // 64 characters, only in a full record

    explicit OxTrackVCPdu(OxBufferPlaceHolder* holder = nullptr);
    OxTrackVCPdu(const OxNetViewControlPdu* bytes, OxBufferPlaceHolder* holder, OxPduFactory* factory);
    ~OxTrackVCPdu() override;

    const OxVector64& worldLocation() const;
    const OxEntityIdentifier& trackId() const { return entityIdAt(TrackIdOffset, myTrackId); }
    // The track entity's marking text.
    const OxString& markingText() const { return markingTextAt(MarkingTextOffset, RecordLength, myMarkingText); }
    void setWorldLocation(const OxVector64& location);
    void setTrackId(const OxEntityIdentifier& id) { setEntityIdAt(TrackIdOffset, id); }
    // Keeps the first 64 characters; does nothing unless the record is full.
    void setMarkingText(const OxString& text) { setMarkingTextAt(MarkingTextOffset, RecordLength, text); }

    void printData() const override;
    const char* string() const override;
    void setFromString(const char* text) override;

private:
    mutable OxVector64 myLocation;
    mutable OxEntityIdentifier myTrackId;
    mutable OxString myMarkingText;
};

#endif
