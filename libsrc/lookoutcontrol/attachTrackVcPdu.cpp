/*
 * Reads and writes a view-control record that names an attach entity and a track entity, each with
 * an optional marking text, plus an offset held on the wire as an OxNetVector32. Each getter
 * decodes its field from the packet into a mutable cache member and returns a reference to it.
 * attachId() and trackId() share one cache, myIdCache. The marking texts are read and written only
 * when the record has exactly RecordLength bytes. string() and setFromString() convert the record
 * to and from the marking-text form through OxWriteMarkingTextForm and OxMarkingTextReader.
 */
#include <lookoutcontrol/attachTrackVcPdu.h>

#include <lookoutcontrol/markingText.h>
#include <lookoutcontrol/netVector32.h>

#include <ts/dump.h>

// A new record is built at the full length, so both marking-text fields exist. The command comes
// from the caller, so one class serves every command built on this layout.
OxAttachTrackVCPdu::OxAttachTrackVCPdu(OxViewerCommand command, OxBufferPlaceHolder* holder) {
    initPdu(RecordLength, holder);
    setViewerCommand(command);
}

// A received record may differ from RecordLength; then both marking texts read as empty and their
// setters do nothing.
OxAttachTrackVCPdu::OxAttachTrackVCPdu(const OxNetViewControlPdu* bytes, OxBufferPlaceHolder* holder,
                                       OxPduFactory* factory) {
    initPdu(bytes, holder, factory);
}

OxAttachTrackVCPdu::~OxAttachTrackVCPdu() = default;

const OxVector64& OxAttachTrackVCPdu::offset() const {
    // The packet is decoded again on every call, so the cached copy always follows the record's
    // current bytes.
    myOffset = fieldValue<OxNetVector32>(OffsetOffset, OxVector64());
    return myOffset;
}

const OxEntityIdentifier& OxAttachTrackVCPdu::attachId() const {
    // Shares myIdCache with trackId(), so a reference returned here is overwritten by the next
    // trackId() call.
    myIdCache = fieldValue<OxNetEntityIdentifier>(AttachIdOffset, OxEntityIdentifier());
    return myIdCache;
}

const OxEntityIdentifier& OxAttachTrackVCPdu::trackId() const {
    // Shares myIdCache with attachId(). printData() can use both because each string() result is
    // consumed before the other getter runs.
    myIdCache = fieldValue<OxNetEntityIdentifier>(TrackIdOffset, OxEntityIdentifier());
    return myIdCache;
}

// The marking texts exist only in a record of exactly the full length.
const OxString& OxAttachTrackVCPdu::marking(int offset, OxString& cache) const {
    // For example, a record one byte shorter than RecordLength gives an empty string, even though
    // most of the text bytes are present.
    cache = length() == RecordLength ? fieldValue<OxNetMarkingText>(offset, OxString()) : OxString();
    return cache;
}

void OxAttachTrackVCPdu::setMarking(int offset, const OxString& text) {
    // On a record that is not full length, the text is dropped without any error being reported.
    if (length() == RecordLength) setFieldValue<OxNetMarkingText>(offset, text);
}

const OxString& OxAttachTrackVCPdu::attachMarkingText() const {
    return marking(AttachMarkingTextOffset, myAttachMarkingText);
}

const OxString& OxAttachTrackVCPdu::trackMarkingText() const {
    return marking(TrackMarkingTextOffset, myTrackMarkingText);
}

void OxAttachTrackVCPdu::setOffset(const OxVector64& offset) { setFieldValue<OxNetVector32>(OffsetOffset, offset); }

void OxAttachTrackVCPdu::setAttachId(const OxEntityIdentifier& id) {
    setFieldValue<OxNetEntityIdentifier>(AttachIdOffset, id);
}

void OxAttachTrackVCPdu::setTrackId(const OxEntityIdentifier& id) {
    setFieldValue<OxNetEntityIdentifier>(TrackIdOffset, id);
}

void OxAttachTrackVCPdu::setAttachMarkingText(const OxString& text) { setMarking(AttachMarkingTextOffset, text); }

void OxAttachTrackVCPdu::setTrackMarkingText(const OxString& text) { setMarking(TrackMarkingTextOffset, text); }

void OxAttachTrackVCPdu::printData() const {
    // The common header fields are dumped first, then this record's fields.
    OxLookoutControlPdu::printData();
    OxDumpString("AttachId:", attachId().string());
    OxDumpString("AttachId (MarkingText):", attachMarkingText().c_str());
    OxDumpString("TrackId:", trackId().string());
    OxDumpString("TrackId (MarkingText):", trackMarkingText().c_str());
    OxDumpString("Offset:", offset().string().c_str());
}

// Both identifiers are copied out of the shared cache before either text is
// taken.
const char* OxAttachTrackVCPdu::string() const {
    // Copies are needed because attachId() and trackId() return the same cache; two held
    // references would both show the track id.
    OxEntityIdentifier attach = attachId();
    OxEntityIdentifier track = trackId();
    OxVector64 at = offset();
    OxString attachMarking = attachMarkingText();
    OxString trackMarking = trackMarkingText();
    // The values are listed in the text form's order: attach id, track id, x, y, z, attach
    // marking, track marking. setFromString() reads them back with identifiers 0 and 1 and
    // markings 0 and 1.
    return OxWriteMarkingTextForm(textBuffer(), TextBufferSize,
                                  {attach.string(), track.string(), at.x(), at.y(), at.z(), attachMarking.c_str(),
                                   trackMarking.c_str()});
}

void OxAttachTrackVCPdu::setFromString(const char* text) {
    OxMarkingTextReader reader(text, 2, 2);
    double x, y, z;
    reader.readNumbers(x, y, z);
    setAttachId(reader.identifier(0));
    setTrackId(reader.identifier(1));
    // Both marking setters take effect only on a full-length record, so a short record parsed from
    // text loses its marking texts.
    setAttachMarkingText(reader.marking(0));
    setTrackMarkingText(reader.marking(1));
    setOffset(OxVector64(x, y, z));
}
