#ifndef LOOKOUTCONTROL_ATTACHTRACKVCPDU_H
#define LOOKOUTCONTROL_ATTACHTRACKVCPDU_H

#include <lookoutcontrol/lookoutControlPdu.h>

#include <ts/string.h>
#include <ts/vector.h>

// The record shared by the tether-track and mimic-track messages: the
// eyepoint is attached to one entity at an offset while it tracks a second
// one; each entity comes with its marking text.
//
// Text form: "attachId trackId x y z attachMarking trackMarking", or joined
// by commas when an identifier or marking text holds a blank.
class OxAttachTrackVCPdu : public OxLookoutControlPdu {
public:
    static constexpr int RecordLength = 188;
    static constexpr int OffsetOffset = 36;             // x, y, z: OxNetFloat32 each
    static constexpr int AttachIdOffset = 48;           // OxNetEntityIdentifier, ignore bit 0x100000
    static constexpr int TrackIdOffset = 54;            // OxNetEntityIdentifier, ignore bit 0x200000
    static constexpr int AttachMarkingTextOffset = 60;  // 64 characters, only in a full record
    static constexpr int TrackMarkingTextOffset = 124;  // 64 characters, only in a full record

    ~OxAttachTrackVCPdu() override;

    const OxVector64& offset() const;
    // attachId() and trackId() share one cache: the second call overwrites
    // what the first returned.
    const OxEntityIdentifier& attachId() const;
    const OxEntityIdentifier& trackId() const;
    const OxString& attachMarkingText() const;
    const OxString& trackMarkingText() const;

    void setOffset(const OxVector64& offset);
    void setAttachId(const OxEntityIdentifier& id);
    void setTrackId(const OxEntityIdentifier& id);
    // Keep the first 64 characters; do nothing unless the record is full.
    void setAttachMarkingText(const OxString& text);
    void setTrackMarkingText(const OxString& text);

    void printData() const override;
    const char* string() const override;
    void setFromString(const char* text) override;

protected:
    OxAttachTrackVCPdu(OxViewerCommand command, OxBufferPlaceHolder* holder);
    OxAttachTrackVCPdu(const OxNetViewControlPdu* bytes, OxBufferPlaceHolder* holder, OxPduFactory* factory);

private:
    const OxString& marking(int offset, OxString& cache) const;
    void setMarking(int offset, const OxString& text);

    mutable OxVector64 myOffset;
    mutable OxEntityIdentifier myIdCache;
    mutable OxString myAttachMarkingText;
    mutable OxString myTrackMarkingText;
};

#endif
