// SPDX-License-Identifier: MIT
#include <lookoutcontrol/view/compassVcPdu.h>

#include <ts/dump.h>

// The base lines come first, then the entity with its marking, then the six floats.
void OxCompassVCPdu::printData() const {
    OxLookoutControlPdu::printData();
    printMarkedEntity("AttachTo", attachId(), markingText());
    OxDumpFloat("Radius:", radius());
    OxDumpFloat("BodyHeading:", bodyHeading());
    OxDumpFloat("pitch:", pitch());
    OxDumpFloat("HeadingOff:", headingOffset());
    OxDumpFloat("PitchOff:", pitchOffset());
    OxDumpFloat("Roll:", roll());
}

const char* OxCompassVCPdu::string() const {
    // The order is identifier, radius, body heading, pitch, heading offset, pitch offset, roll,
    // then marking; setFromString reads it back in that order.
    return writeTextForm({attachId().string(), radius(), bodyHeading(), pitch(), headingOffset(), pitchOffset(),
                          roll(), markingText().c_str()});
}

void OxCompassVCPdu::setFromString(const char* text) {
    OxMarkingTextReader reader(text, 1, 1);
    float radius, bodyHeading, pitch, headingOffset, pitchOffset, roll;
    // The six values are scanned as floats.
    reader.readNumbers(radius, bodyHeading, pitch, headingOffset, pitchOffset, roll);
    setMarkingText(reader.marking(0));
    setAttachId(reader.identifier(0));
    setRadius(radius);
    setBodyHeading(bodyHeading);
    setPitch(pitch);
    setHeadingOffset(headingOffset);
    setPitchOffset(pitchOffset);
    setRoll(roll);
}
