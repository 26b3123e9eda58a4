// SPDX-License-Identifier: MIT
#include <tsutil/emitterSystemRepository.h>

#include <ts/dump.h>

// Every beam field takes part in the comparison, the status included.
bool OxEmitterBeam::operator==(const OxEmitterBeam& o) const {
    return myId == o.myId && myFunction == o.myFunction && myHighDensityTrack == o.myHighDensityTrack &&
           myParameterIndex == o.myParameterIndex && myFrequency == o.myFrequency &&
           myFrequencyRange == o.myFrequencyRange && myPower == o.myPower && myPrf == o.myPrf &&
           myPulseWidth == o.myPulseWidth && myAzimuthCenter == o.myAzimuthCenter &&
           myAzimuthSweep == o.myAzimuthSweep && myElevationCenter == o.myElevationCenter &&
           myElevationSweep == o.myElevationSweep && mySweepSync == o.mySweepSync && myStatus == o.myStatus;
}

OxEmitterSystemRepository& OxEmitterSystemRepository::operator=(const OxEmitterSystemRepository& o) {
    // The guard matters: clearing myBeams on self-assignment would delete the beams about to be
    // copied.
    if (this == &o) return *this;
    myEmittingEntity = o.myEmittingEntity;
    myHostEntity = o.myHostEntity;
    myEmittingEntityName = o.myEmittingEntityName;
    myEventText = o.myEventText;
    myEventId = o.myEventId;
    myEmitterName = o.myEmitterName;
    myFunction = o.myFunction;
    myIdNumber = o.myIdNumber;
    myLocation = o.myLocation;
    // Beams are copied one by one into new objects, so the two repositories never share a beam.
    myBeams.clear();
    for (const auto& b : o.myBeams) myBeams.emplace_back(new OxEmitterBeam(*b));
    return *this;
}

// The beam is created and held by the repository; the caller gets a pointer to it, not ownership.
OxEmitterBeam* OxEmitterSystemRepository::addBeam(int beamId, int function, int highDensityTrack) {
    myBeams.emplace_back(new OxEmitterBeam(beamId, function, highDensityTrack));
    return myBeams.back().get();
}

// The host entity, entity name, event text and event id take no part here, so repositories that
// differ only in those count as the same. Beams are compared pairwise by position, so the same
// beams in another order differ.
bool OxEmitterSystemRepository::sameAs(const OxEmitterSystemRepository& o) const {
    if (!(myEmittingEntity == o.myEmittingEntity && myEmitterName == o.myEmitterName && myFunction == o.myFunction &&
          myIdNumber == o.myIdNumber && myLocation == o.myLocation && myBeams.size() == o.myBeams.size()))
        return false;
    // The sizes were already found equal above, so indexing o.myBeams stays in range.
    for (std::size_t i = 0; i < myBeams.size(); ++i)
        if (!(*myBeams[i] == *o.myBeams[i])) return false;
    return true;
}

// Dumps identity fields and a subset of each beam's fields. The host entity, event text and beam
// status are not printed.
void OxEmitterSystemRepository::printData() const {
    OxDumpString("Emitting entity", myEmittingEntity.string());
    OxDumpString("Event", myEventId.string());
    OxDumpInteger("Emitter name", myEmitterName);
    OxDumpInteger("Emitter function", myFunction);
    OxDumpInteger("Emitter id number", myIdNumber);
    OxDumpString("Location on entity", myLocation.string().c_str());
    OxDumpInteger("Beams", beamCount());
    for (const auto& b : myBeams) {
        OxDumpInteger("Beam id", b->beamId());
        OxDumpInteger("Beam parameter index", b->parameterIndex());
        OxDumpFloat("Frequency", b->frequency());
        OxDumpFloat("Frequency range", b->frequencyRange());
        OxDumpFloat("Effective radiated power", b->effectiveRadiatedPower());
        OxDumpFloat("Azimuth center", b->azimuthCenter());
        OxDumpFloat("Azimuth sweep", b->azimuthSweep());
        OxDumpFloat("Elevation center", b->elevationCenter());
        OxDumpFloat("Elevation sweep", b->elevationSweep());
        OxDumpInteger("Beam function", b->beamFunction());
    }
}
