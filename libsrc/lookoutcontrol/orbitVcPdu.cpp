/*
 * Builds, reads and prints the orbit view-control record: an attached entity identifier, a marking
 * text and seven float orbit values. The getters decode wire fields into mutable member caches and
 * return references to them, so every call refreshes the cache and overwrites what an earlier
 * reference showed. string() writes the identifier, the seven numbers and the marking through
 * OxWriteMarkingTextForm. setFromString reads them back in the same order with
 * OxMarkingTextReader. The marking is read and written only when the record is exactly
 * RecordLength bytes.
 */
#include <lookoutcontrol/orbitVcPdu.h>

#include <lookoutcontrol/markingText.h>

#include <ts/dump.h>

// A new record is made at full length, so it has room for the marking text; its command is set to
// orbit.
OxOrbitVCPdu::OxOrbitVCPdu(OxBufferPlaceHolder* holder) {
    initPdu(RecordLength, holder);
    setViewerCommand(OxViewerOrbit);
}

// Wraps received bytes at their received length, which may lack the marking text.
OxOrbitVCPdu::OxOrbitVCPdu(const OxNetViewControlPdu* bytes, OxBufferPlaceHolder* holder, OxPduFactory* factory) {
    initPdu(bytes, holder, factory);
}

OxOrbitVCPdu::~OxOrbitVCPdu() = default;

const OxEntityIdentifier& OxOrbitVCPdu::attachId() const {
    // Decodes the identifier on every call, with a default-constructed identifier as the fallback,
    // and stores it in myAttachId.
    myAttachId = fieldValue<OxNetEntityIdentifier>(AttachIdOffset, OxEntityIdentifier());
    return myAttachId;
}

// The marking text exists only in a record of exactly the full length.
const OxString& OxOrbitVCPdu::markingText() const {
    // A record of any other length yields an empty string, not bytes read past its end.
    myMarkingText = length() == RecordLength ? fieldValue<OxNetMarkingText>(MarkingTextOffset, OxString()) : OxString();
    return myMarkingText;
}

void OxOrbitVCPdu::setAttachId(const OxEntityIdentifier& id) {
    setFieldValue<OxNetEntityIdentifier>(AttachIdOffset, id);
}

void OxOrbitVCPdu::setMarkingText(const OxString& text) {
    // On a shorter record the text is dropped without a report.
    if (length() == RecordLength) setFieldValue<OxNetMarkingText>(MarkingTextOffset, text);
}

void OxOrbitVCPdu::printData() const {
    OxLookoutControlPdu::printData();
    OxDumpString("AttachTo:", attachId().string());
    OxDumpString("AttachTo (MarkingText):", markingText().c_str());
    OxDumpFloat("Radius:", radius());
    OxDumpFloat("AzimuthRate:", azimuthRate());
    OxDumpFloat("Heading:", heading());
    OxDumpFloat("Pitch:", pitch());
    OxDumpFloat("HeadingOff:", headingOffset());
    OxDumpFloat("PitchOff:", pitchOffset());
    OxDumpFloat("Roll:", roll());
}

const char* OxOrbitVCPdu::string() const {
    // Both values are copied into locals before formatting, so the text form does not depend on
    // the member caches.
    OxEntityIdentifier id = attachId();
    OxString marking = markingText();
    return OxWriteMarkingTextForm(textBuffer(), TextBufferSize,
                                  {id.string(), radius(), azimuthRate(), heading(), pitch(), headingOffset(),
                                   pitchOffset(), roll(), marking.c_str()});
}

void OxOrbitVCPdu::setFromString(const char* text) {
    OxMarkingTextReader reader(text, 1, 1);
    float radius, azimuthRate, heading, pitch, headingOffset, pitchOffset, roll;
    // Reads the numbers in the order string() writes them: radius, azimuth rate, heading, pitch,
    // heading offset, pitch offset, roll.
    reader.readNumbers(radius, azimuthRate, heading, pitch, headingOffset, pitchOffset, roll);
    // Sets the marking text, which takes effect only on a full-length record.
    setMarkingText(reader.marking(0));
    setAttachId(reader.identifier(0));
    setRadius(radius);
    setAzimuthRate(azimuthRate);
    setHeading(heading);
    setPitch(pitch);
    setHeadingOffset(headingOffset);
    setPitchOffset(pitchOffset);
    setRoll(roll);
}
