/*
 * Reads and writes the compass-mode record: an attached entity's identifier, that entity's
 * optional marking text, and six float values reached through inherited accessors. Each getter
 * decodes its field into a mutable cache member and returns a reference to it. The marking text
 * exists only when the record has exactly RecordLength bytes. string() and setFromString() convert
 * the record to and from the marking-text form, with one identifier and one marking.
 */
#include <lookoutcontrol/compassVcPdu.h>

#include <lookoutcontrol/markingText.h>

#include <ts/dump.h>

OxCompassVCPdu::OxCompassVCPdu(OxBufferPlaceHolder* holder) {
    // A new record has the full length, so its marking text can be set, and it is stamped with
    // OxViewerCompass.
    initPdu(RecordLength, holder);
    setViewerCommand(OxViewerCompass);
}

OxCompassVCPdu::OxCompassVCPdu(const OxNetViewControlPdu* bytes, OxBufferPlaceHolder* holder,
                               OxPduFactory* factory) {
    // A received record that is not full length reads an empty marking text and ignores
    // setMarkingText().
    initPdu(bytes, holder, factory);
}

OxCompassVCPdu::~OxCompassVCPdu() = default;

const OxEntityIdentifier& OxCompassVCPdu::attachId() const {
    myAttachId = fieldValue<OxNetEntityIdentifier>(AttachIdOffset, OxEntityIdentifier());
    return myAttachId;
}

// The marking text exists only in a record of exactly the full length.
const OxString& OxCompassVCPdu::markingText() const {
    // For example, a record at any length other than RecordLength yields an empty string here,
    // even when an identifier is present.
    myMarkingText = length() == RecordLength ? fieldValue<OxNetMarkingText>(MarkingTextOffset, OxString()) : OxString();
    return myMarkingText;
}

void OxCompassVCPdu::setAttachId(const OxEntityIdentifier& id) {
    setFieldValue<OxNetEntityIdentifier>(AttachIdOffset, id);
}

void OxCompassVCPdu::setMarkingText(const OxString& text) {
    // On a short record the text is dropped without any error being reported.
    if (length() == RecordLength) setFieldValue<OxNetMarkingText>(MarkingTextOffset, text);
}

void OxCompassVCPdu::printData() const {
    OxLookoutControlPdu::printData();
    OxDumpString("AttachTo:", attachId().string());
    OxDumpString("AttachTo (MarkingText):", markingText().c_str());
    OxDumpFloat("Radius:", radius());
    OxDumpFloat("BodyHeading:", bodyHeading());
    OxDumpFloat("pitch:", pitch());
    OxDumpFloat("HeadingOff:", headingOffset());
    OxDumpFloat("PitchOff:", pitchOffset());
    OxDumpFloat("Roll:", roll());
}

const char* OxCompassVCPdu::string() const {
    // Copied out first because both getters return references to cache members that a later call
    // overwrites.
    OxEntityIdentifier id = attachId();
    OxString marking = markingText();
    return OxWriteMarkingTextForm(textBuffer(), TextBufferSize,
                                  {id.string(), radius(), bodyHeading(), pitch(), headingOffset(), pitchOffset(),
                                   roll(), marking.c_str()});
}

void OxCompassVCPdu::setFromString(const char* text) {
    // One identifier and one marking, matching the single identifier(0) and marking(0) read below.
    OxMarkingTextReader reader(text, 1, 1);
    float radius, bodyHeading, pitch, headingOffset, pitchOffset, roll;
    reader.readNumbers(radius, bodyHeading, pitch, headingOffset, pitchOffset, roll);
    // The marking is set before the identifier here. Each value goes to its own offset, so the
    // order does not change the resulting record.
    setMarkingText(reader.marking(0));
    setAttachId(reader.identifier(0));
    setRadius(radius);
    setBodyHeading(bodyHeading);
    setPitch(pitch);
    setHeadingOffset(headingOffset);
    setPitchOffset(pitchOffset);
    setRoll(roll);
}
