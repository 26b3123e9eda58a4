// SPDX-License-Identifier: MIT
#include <lookoutcontrol/view/attachVcPdu.h>

#include <ts/dump.h>

const OxVector64& OxAttachVCPdu::attachOffset() const {
    // Reads the field with a default vector as the fallback, kept in myOffset.
    return myOffset.keep(get(Offset, OxVector64()));
}

const OxTaitBryan& OxAttachVCPdu::attachOrientation() const {
    // Reads the field with a default orientation as the fallback, kept in myOrientation.
    return myOrientation.keep(get(Orientation, OxTaitBryan()));
}

void OxAttachVCPdu::setAttachOffset(const OxVector64& offset) {
    set(Offset, offset);
}

void OxAttachVCPdu::setAttachOrientation(const OxTaitBryan& orientation) {
    set(Orientation, orientation);
}

// The caller supplies the label of the offset line, so different records can name it differently.
void OxAttachVCPdu::printRecord(const char* offsetLabel) const {
    OxLookoutControlPdu::printData();
    printMarkedEntity("AttachTo", attachId(), markingText());
    OxDumpString(offsetLabel, attachOffset().string().c_str());
    OxDumpString("Orientation:", attachOrientation().string().c_str());
}

const char* OxAttachVCPdu::string() const {
    // These references point into two separate caches. The calls made while building the list
    // below do not touch them.
    const OxVector64& offset = attachOffset();
    const OxTaitBryan& angles = attachOrientation();
    return writeTextForm({attachId().string(), offset.x(), offset.y(), offset.z(), angles.psi(), angles.theta(),
                          angles.phi(), markingText().c_str()});
}

// The offset is scanned in double precision and the orientation in single
// precision, as the record's "%s %lf %lf %lf %f %f %f" reads them.
void OxAttachVCPdu::setFromString(const char* text) {
    OxMarkingTextReader reader(text, 1, 1);
    double x, y, z;
    float psi, theta, phi;
    reader.readNumbers(x, y, z, psi, theta, phi);
    // The marking is set before the identifier, in the same order as the other single-entity
    // records.
    setMarkingText(reader.marking(0));
    setAttachId(reader.identifier(0));
    setAttachOffset(OxVector64(x, y, z));
    setAttachOrientation(OxTaitBryan(psi, theta, phi));
}
