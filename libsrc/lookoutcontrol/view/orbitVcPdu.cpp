// SPDX-License-Identifier: MIT
#include <lookoutcontrol/view/orbitVcPdu.h>

#include <ts/dump.h>

void OxOrbitVCPdu::printData() const {
    OxLookoutControlPdu::printData();
    // The attach identifier and marking come first, then the seven angles and rates in a fixed
    // order.
    printMarkedEntity("AttachTo", attachId(), markingText());
    OxDumpFloat("Radius:", radius());
    OxDumpFloat("AzimuthRate:", azimuthRate());
    OxDumpFloat("Heading:", heading());
    OxDumpFloat("Pitch:", pitch());
    OxDumpFloat("HeadingOff:", headingOffset());
    OxDumpFloat("PitchOff:", pitchOffset());
    OxDumpFloat("Roll:", roll());
}

const char* OxOrbitVCPdu::string() const {
    // Gives the identifier, seven numbers and the marking text. The separator becomes a comma when
    // the identifier or the marking holds a blank, so that the reader can split them again.
    return writeTextForm({attachId().string(), radius(), azimuthRate(), heading(), pitch(), headingOffset(),
                          pitchOffset(), roll(), markingText().c_str()});
}

void OxOrbitVCPdu::setFromString(const char* text) {
    // Reads one leading identifier and one trailing marking, and the seven numbers in single
    // precision. The last token counts as a marking only if isNumber rejects it, so a text that
    // ends with the roll value has no marking.
    OxMarkingTextReader reader(text, 1, 1);
    float radius, azimuthRate, heading, pitch, headingOffset, pitchOffset, roll;
    reader.readNumbers(radius, azimuthRate, heading, pitch, headingOffset, pitchOffset, roll);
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
