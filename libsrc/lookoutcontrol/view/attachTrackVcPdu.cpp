// SPDX-License-Identifier: MIT
#include <lookoutcontrol/view/attachTrackVcPdu.h>

#include <ts/dump.h>

const OxVector64& OxAttachTrackVCPdu::offset() const {
    // Reads the field with a default vector as the fallback, kept in myOffset, whose reference the
    // next call overwrites.
    return myOffset.keep(get(Offset, OxVector64()));
}

void OxAttachTrackVCPdu::setOffset(const OxVector64& offset) { set(Offset, offset); }

void OxAttachTrackVCPdu::printData() const {
    OxLookoutControlPdu::printData();
    // Each entity line pairs the identifier with its marking text.
    printMarkedEntity("AttachId", attachId(), attachMarkingText());
    printMarkedEntity("TrackId", trackId(), trackMarkingText());
    OxDumpString("Offset:", offset().string().c_str());
}

// Both identifiers are copied out of the shared cache before either text is
// taken.
const char* OxAttachTrackVCPdu::string() const {
    OxEntityIdentifier attach = attachId();
    OxEntityIdentifier track = trackId();
    // Copied out of the cache, so the later calls cannot change it before formatting.
    OxVector64 at = offset();
    OxString attachMarking = attachMarkingText();
    OxString trackMarking = trackMarkingText();
    return writeTextForm(
        {attach.string(), track.string(), at.x(), at.y(), at.z(), attachMarking.c_str(), trackMarking.c_str()});
}

void OxAttachTrackVCPdu::setFromString(const char* text) {
    // The reader is used for two identifiers and two markings; index 0 is the attach entity and
    // index 1 is the track entity.
    OxMarkingTextReader reader(text, 2, 2);
    double x, y, z;
    reader.readNumbers(x, y, z);
    setAttachId(reader.identifier(0));
    setTrackId(reader.identifier(1));
    setAttachMarkingText(reader.marking(0));
    setTrackMarkingText(reader.marking(1));
    // The offset is set last, after both identifiers and both markings.
    setOffset(OxVector64(x, y, z));
}
