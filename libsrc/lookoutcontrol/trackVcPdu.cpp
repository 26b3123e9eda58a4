/*
 * Builds, reads and prints the track view-control record: a track entity identifier, a world
 * location held as three doubles, and a marking text. The getters decode each wire field on every
 * call into a mutable member cache and return a reference to it. string() writes the identifier,
 * x, y, z and the marking, and setFromString reads them back in that order. The marking exists
 * only when the record is exactly RecordLength bytes.
 */
#include <lookoutcontrol/trackVcPdu.h>

#include <lookoutcontrol/markingText.h>
#include <lookoutcontrol/wireFields.h>

#include <ts/dump.h>

// A new record is made at full length, so it has room for the marking; its command is set to
// track.
OxTrackVCPdu::OxTrackVCPdu(OxBufferPlaceHolder* holder) {
    initPdu(RecordLength, holder);
    setViewerCommand(OxViewerTrack);
}

OxTrackVCPdu::OxTrackVCPdu(const OxNetViewControlPdu* bytes, OxBufferPlaceHolder* holder, OxPduFactory* factory) {
    initPdu(bytes, holder, factory);
}

OxTrackVCPdu::~OxTrackVCPdu() = default;

const OxVector64& OxTrackVCPdu::worldLocation() const {
    // Decodes the three doubles, with a zero-constructed vector as the fallback, into myLocation.
    myLocation = fieldValue<OxNetVector64>(WorldLocationOffset, OxVector64());
    return myLocation;
}

const OxEntityIdentifier& OxTrackVCPdu::trackId() const {
    myTrackId = fieldValue<OxNetEntityIdentifier>(TrackIdOffset, OxEntityIdentifier());
    return myTrackId;
}

// The marking text exists only in a record of exactly the full length.
const OxString& OxTrackVCPdu::markingText() const {
    // Any other length yields an empty string.
    myMarkingText = length() == RecordLength ? fieldValue<OxNetMarkingText>(MarkingTextOffset, OxString()) : OxString();
    return myMarkingText;
}

void OxTrackVCPdu::setWorldLocation(const OxVector64& location) {
    setFieldValue<OxNetVector64>(WorldLocationOffset, location);
}

void OxTrackVCPdu::setTrackId(const OxEntityIdentifier& id) {
    setFieldValue<OxNetEntityIdentifier>(TrackIdOffset, id);
}

void OxTrackVCPdu::setMarkingText(const OxString& text) {
    // On a shorter record the marking is dropped without a report.
    if (length() == RecordLength) setFieldValue<OxNetMarkingText>(MarkingTextOffset, text);
}

void OxTrackVCPdu::printData() const {
    OxLookoutControlPdu::printData();
    OxDumpString("TrackId:", trackId().string());
    OxDumpString("TrackId (MarkingText):", markingText().c_str());
    OxDumpString("WorldLocation:", worldLocation().string().c_str());
}

const char* OxTrackVCPdu::string() const {
    OxEntityIdentifier id = trackId();
    OxVector64 location = worldLocation();
    OxString marking = markingText();
    // The location is written as its x, y and z parts, which setFromString reads back as doubles.
    return OxWriteMarkingTextForm(textBuffer(), TextBufferSize,
                                  {id.string(), location.x(), location.y(), location.z(), marking.c_str()});
}

void OxTrackVCPdu::setFromString(const char* text) {
    OxMarkingTextReader reader(text, 1, 1);
    double x, y, z;
    // The coordinates are scanned as doubles to keep the record's 64-bit precision.
    reader.readNumbers(x, y, z);
    setMarkingText(reader.marking(0));
    setTrackId(reader.identifier(0));
    setWorldLocation(OxVector64(x, y, z));
}
