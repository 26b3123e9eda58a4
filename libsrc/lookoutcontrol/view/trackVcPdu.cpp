// SPDX-License-Identifier: MIT
#include <lookoutcontrol/view/trackVcPdu.h>

#include <ts/netVectors.h>

#include <ts/dump.h>

const OxVector64& OxTrackVCPdu::worldLocation() const {
    // The location is kept in the message's myLocation slot, and the reference returned is the one
    // keep gives back.
    return myLocation.keep(get(WorldLocation, OxVector64()));
}

void OxTrackVCPdu::setWorldLocation(const OxVector64& location) {
    set(WorldLocation, location);
}

void OxTrackVCPdu::printData() const {
    OxLookoutControlPdu::printData();
    printMarkedEntity("TrackId", trackId(), markingText());
    OxDumpString("WorldLocation:", worldLocation().string().c_str());
}

const char* OxTrackVCPdu::string() const {
    const OxVector64& location = worldLocation();
    // Gives the identifier, x, y, z and the marking. The separator is a comma when either text
    // holds a blank and a space otherwise.
    return writeTextForm({trackId().string(), location.x(), location.y(), location.z(), markingText().c_str()});
}

void OxTrackVCPdu::setFromString(const char* text) {
    // Reads one identifier and one trailing marking. The three coordinates are read in double
    // precision, unlike the single-precision numbers of the orbit form.
    OxMarkingTextReader reader(text, 1, 1);
    double x, y, z;
    reader.readNumbers(x, y, z);
    setMarkingText(reader.marking(0));
    setTrackId(reader.identifier(0));
    setWorldLocation(OxVector64(x, y, z));
}
