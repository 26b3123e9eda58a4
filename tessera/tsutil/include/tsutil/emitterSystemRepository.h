// SPDX-License-Identifier: MIT
#ifndef TSUTIL_EMITTERSYSTEMREPOSITORY_H
#define TSUTIL_EMITTERSYSTEMREPOSITORY_H

#include <ts/entityIdentifier.h>
#include <ts/string.h>
#include <ts/vector.h>

#include <memory>
#include <vector>

// One beam of an emitter system: its fundamental parameters and sweep.
class OxEmitterBeam {
public:
    // Identity, function and high-density track are fixed here; no setter changes them.
    OxEmitterBeam(int beamId, int function, int highDensityTrack)
        : myId(beamId), myFunction(function), myHighDensityTrack(highDensityTrack) {}
    int beamId() const { return myId; }
    int beamFunction() const { return myFunction; }
    int highDensityTrack() const { return myHighDensityTrack; }

    // In this order the program fills a beam.
    void setParameterIndex(int index) { myParameterIndex = index; }
    // Setters only store the value; nothing checks ranges, and every field stays 0 until set.
    void setFrequency(float hz) { myFrequency = hz; }
    void setFrequencyRange(float hz) { myFrequencyRange = hz; }
    void setEffectiveRadiatedPower(float dbm) { myPower = dbm; }
    void setAzimuthCenter(float rad) { myAzimuthCenter = rad; }
    void setAzimuthSweep(float rad) { myAzimuthSweep = rad; }
    void setElevationCenter(float rad) { myElevationCenter = rad; }
    void setElevationSweep(float rad) { myElevationSweep = rad; }
    void setPulseRepetitionFrequency(float hz) { myPrf = hz; }
    void setPulseWidth(float us) { myPulseWidth = us; }
    void setSweepSync(float percent) { mySweepSync = percent; }
    void setBeamStatus(int status) { myStatus = status; }

    int parameterIndex() const { return myParameterIndex; }
    float frequency() const { return myFrequency; }
    float frequencyRange() const { return myFrequencyRange; }
    float effectiveRadiatedPower() const { return myPower; }
    float pulseRepetitionFrequency() const { return myPrf; }
    float pulseWidth() const { return myPulseWidth; }
    float azimuthCenter() const { return myAzimuthCenter; }
    float azimuthSweep() const { return myAzimuthSweep; }
    float elevationCenter() const { return myElevationCenter; }
    float elevationSweep() const { return myElevationSweep; }
    float sweepSync() const { return mySweepSync; }
    int beamStatus() const { return myStatus; }

    // Declared for beams only; repositories are compared through sameAs.
    bool operator==(const OxEmitterBeam& o) const;

private:
    // Set only by the constructor, so they need no defaults.
    int myId, myFunction, myHighDensityTrack;
    int myParameterIndex = 0;
    float myFrequency = 0, myFrequencyRange = 0, myPower = 0, myPrf = 0, myPulseWidth = 0;
    float myAzimuthCenter = 0, myAzimuthSweep = 0, myElevationCenter = 0, myElevationSweep = 0, mySweepSync = 0;
    int myStatus = 0;
};

// One emitter system on an entity, with its beams.
class OxEmitterSystemRepository {
public:
    OxEmitterSystemRepository() = default;
    // A vector of unique_ptr cannot be copied implicitly, so copying goes through operator= after
    // the members are default-constructed.
    OxEmitterSystemRepository(const OxEmitterSystemRepository& other) { *this = other; }
    OxEmitterSystemRepository& operator=(const OxEmitterSystemRepository& other);

    // Emitting and host entity are stored separately; setting one never changes the other.
    const OxEntityIdentifier& emittingEntityId() const { return myEmittingEntity; }
    void setEmittingEntityId(const OxEntityIdentifier& id) { myEmittingEntity = id; }
    // The carrier as the list of known entities names it.
    const OxEntityIdentifier& hostEntityId() const { return myHostEntity; }
    void setHostEntityId(const OxEntityIdentifier& id) { myHostEntity = id; }
    // The name is stored apart from the identifiers and is not derived from them.
    const OxString& emittingEntityName() const { return myEmittingEntityName; }
    void setEmittingEntityName(const OxString& name) { myEmittingEntityName = name; }
    const OxEntityIdentifier& eventId() const { return myEventId; }
    // This overload and the string one below set different fields, so a repository can hold both
    // an identifier and a text event id.
    void setEventId(const OxEntityIdentifier& id) { myEventId = id; }
    // The HLA flavours' event identifier: "<count> <issuer>".
    const OxString& eventText() const { return myEventText; }
    // The text is stored as given; nothing here parses it into count and issuer.
    void setEventId(const OxString& text) { myEventText = text; }

    int emitterName() const { return myEmitterName; }
    void setEmitterName(int name) { myEmitterName = name; }
    int emitterFunction() const { return myFunction; }
    void setEmitterFunction(int function) { myFunction = function; }
    int emitterIdNumber() const { return myIdNumber; }
    void setEmitterIdNumber(int number) { myIdNumber = number; }
    const OxVector64& locationOnEntity() const { return myLocation; }
    void setLocationOnEntity(const OxVector64& v) { myLocation = v; }

    // The returned beam is owned by the repository; clearBeams destroys every beam and leaves such
    // pointers dangling.
    OxEmitterBeam* addBeam(int beamId, int function, int highDensityTrack);
    void clearBeams() { myBeams.clear(); }
    // Converts the size to int, which beam() relies on for its bounds check.
    int beamCount() const { return int(myBeams.size()); }
    // Any index outside 0..beamCount()-1, negative ones included, gives null rather than an error.
    OxEmitterBeam* beam(int i) const { return i >= 0 && i < beamCount() ? myBeams[std::size_t(i)].get() : nullptr; }

    // Everything a receiver would see, compared.
    bool sameAs(const OxEmitterSystemRepository& o) const;
    // Labelled dump lines on OxInfo.
    void printData() const;

private:
    OxEntityIdentifier myEmittingEntity;
    OxEntityIdentifier myHostEntity;
    OxString myEmittingEntityName;
    OxEntityIdentifier myEventId;
    OxString myEventText;
    // Numbers default to 0 and the identifiers to their default state until set.
    int myEmitterName = 0;
    int myFunction = 0;
    int myIdNumber = 0;
    OxVector64 myLocation;
    // Beams sit behind unique_ptr, so a beam's address stays the same when the vector grows and
    // reallocates.
    std::vector<std::unique_ptr<OxEmitterBeam>> myBeams;
};

#endif
