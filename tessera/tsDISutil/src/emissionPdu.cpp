// SPDX-License-Identifier: MIT
#include <tsDISutil/emissionPdu.h>

#include <tsDIS/pduFactory.h>
#include <tsutil/emitterSystemRepository.h>

namespace {
// Big-endian PDU length from header bytes 8 and 9.
int lengthField(const unsigned char* bytes) { return int(bytes[8]) << 8 | bytes[9]; }
}

// The total length is 28 bytes plus 20 per system plus 52 per beam. One system with two beams
// gives 28 + 20 + 104 = 152 bytes.
OxEmissionPdu::OxEmissionPdu(const std::vector<const OxEmitterSystemRepository*>& systems,
                             OxBufferPlaceHolder* holder) {
    int length = FixedLength;
    for (const OxEmitterSystemRepository* s : systems) length += SystemLength + s->beamCount() * BeamLength;
    initRecord(length, OxFamilyDistributedEmission, holder);
    set(SystemCount, unsigned(systems.size()));
    int at = FixedLength;
    for (const OxEmitterSystemRepository* s : systems) {
        // The length is counted in 32-bit words. For two beams, (20 + 104) / 4 = 31 words.
        setAt(at, SystemDataLength, unsigned((SystemLength + s->beamCount() * BeamLength) / 4));
        setAt(at, BeamCount, unsigned(s->beamCount()));
        setAt(at, EmitterName, uint16_t(s->emitterName()));
        setAt(at, EmitterFunction, unsigned(s->emitterFunction()));
        setAt(at, EmitterIdNumber, unsigned(s->emitterIdNumber()));
        setAt(at, SystemLocation, s->locationOnEntity());
        at += SystemLength;
        // No targets are written, so each beam is 52 / 4 = 13 words. Target count and jamming
        // technique keep their initRecord values.
        for (int i = 0; i < s->beamCount(); ++i, at += BeamLength) {
            const OxEmitterBeam& b = *s->beam(i);
            setAt(at, BeamDataLength, unsigned(BeamLength / 4));
            setAt(at, BeamId, unsigned(b.beamId()));
            setAt(at, BeamParameterIndex, uint16_t(b.parameterIndex()));
            setAt(at, Frequency, b.frequency());
            setAt(at, FrequencyRange, b.frequencyRange());
            setAt(at, EffectiveRadiatedPower, b.effectiveRadiatedPower());
            setAt(at, PulseRepetitionFrequency, b.pulseRepetitionFrequency());
            setAt(at, PulseWidth, b.pulseWidth());
            setAt(at, AzimuthCenter, b.azimuthCenter());
            setAt(at, AzimuthSweep, b.azimuthSweep());
            setAt(at, ElevationCenter, b.elevationCenter());
            setAt(at, ElevationSweep, b.elevationSweep());
            setAt(at, SweepSync, b.sweepSync());
            setAt(at, BeamFunction, unsigned(b.beamFunction()));
            setAt(at, HighDensityTrackJam, unsigned(b.highDensityTrack()));
            setAt(at, BeamStatus, unsigned(b.beamStatus()));
        }
    }
}

OxEmissionPdu::OxEmissionPdu(const OxNetPduHeader* bytes, OxBufferPlaceHolder* holder) {
    initPdu(bytes, holder, nullptr);
}

// Walks each system and its beams using only raw bytes. Bytes 25, at, at+1 and beamAt+45 are the
// system count, system word length, beam count and target count.
bool OxEmissionPdu::isSound(const unsigned char* bytes, int count) {
    if (!OxPduFactory::lengthIsSound(bytes, count) || bytes[2] != Kind) return false;
    int length = lengthField(bytes);
    if (length < FixedLength) return false;
    int at = FixedLength;
    for (int s = 0; s < bytes[25]; ++s) {
        // The system header must fit before its two count bytes are read.
        if (at + SystemLength > length) return false;
        int systemEnd = at + bytes[at] * 4;
        // A system's word length must stay inside the PDU and cover at least its own 20-byte
        // header.
        if (systemEnd > length || systemEnd < at + SystemLength) return false;
        int beamAt = at + SystemLength;
        for (int b = 0; b < bytes[at + 1]; ++b) {
            // A beam's fixed part must fit in its system before its length and target count are
            // read.
            if (beamAt + BeamLength > systemEnd) return false;
            int beamLength = bytes[beamAt] * 4;
            // Each beam's word length must equal 52 bytes plus 8 per target. With 2 targets that
            // is 68 bytes, or 17 words.
            if (beamLength != BeamLength + bytes[beamAt + 45] * TargetLength || beamAt + beamLength > systemEnd)
                return false;
            beamAt += beamLength;
        }
        // The beams must fill their system exactly, with no leftover bytes.
        if (beamAt != systemEnd) return false;
        at = systemEnd;
    }
    return true;
}

OxBaseMsg* OxEmissionPdu::create(OxNetPduHeader* header, OxBufferPlaceHolder* holder, OxPduFactory*) {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(header);
    // An unsound PDU yields null and no message.
    return isSound(bytes, lengthField(bytes)) ? new OxEmissionPdu(header, holder) : nullptr;
}

std::vector<OxEmitterSystemRepository> OxEmissionPdu::systems() const {
    std::vector<OxEmitterSystemRepository> result;
    // Rechecks the layout on the message's own bytes, so an unsound buffer yields an empty vector
    // rather than a walk past its end.
    if (!isSound(packet(), length())) return result;
    int at = FixedLength;
    for (int s = 0; s < systemCount(); ++s) {
        OxEmitterSystemRepository r;
        r.setEmittingEntityId(emittingEntityId());
        // The PDU names only the emitting entity, so it also stands in as the host entity.
        r.setHostEntityId(emittingEntityId());
        r.setEventId(eventId());
        r.setEmitterName(getAt(at, EmitterName, uint16_t(0)));
        r.setEmitterFunction(int(getAt(at, EmitterFunction, 0u)));
        r.setEmitterIdNumber(int(getAt(at, EmitterIdNumber, 0u)));
        r.setLocationOnEntity(getAt(at, SystemLocation, OxVector64()));
        // The next system starts where this system's word length ends.
        int systemEnd = at + int(getAt(at, SystemDataLength, 0u)) * 4;
        int beamAt = at + SystemLength;
        for (int b = 0; b < int(getAt(at, BeamCount, 0u)); ++b) {
            OxEmitterBeam* beam = r.addBeam(int(getAt(beamAt, BeamId, 0u)), int(getAt(beamAt, BeamFunction, 0u)),
                                            int(getAt(beamAt, HighDensityTrackJam, 0u)));
            beam->setParameterIndex(getAt(beamAt, BeamParameterIndex, uint16_t(0)));
            beam->setFrequency(getAt(beamAt, Frequency, 0.0f));
            beam->setFrequencyRange(getAt(beamAt, FrequencyRange, 0.0f));
            beam->setEffectiveRadiatedPower(getAt(beamAt, EffectiveRadiatedPower, 0.0f));
            beam->setPulseRepetitionFrequency(getAt(beamAt, PulseRepetitionFrequency, 0.0f));
            beam->setPulseWidth(getAt(beamAt, PulseWidth, 0.0f));
            beam->setAzimuthCenter(getAt(beamAt, AzimuthCenter, 0.0f));
            beam->setAzimuthSweep(getAt(beamAt, AzimuthSweep, 0.0f));
            beam->setElevationCenter(getAt(beamAt, ElevationCenter, 0.0f));
            beam->setElevationSweep(getAt(beamAt, ElevationSweep, 0.0f));
            beam->setSweepSync(getAt(beamAt, SweepSync, 0.0f));
            beam->setBeamStatus(int(getAt(beamAt, BeamStatus, 0u)));
            // Advances by the beam's own word length, which steps over its target records. Those
            // records are not read into the repository.
            beamAt += int(getAt(beamAt, BeamDataLength, 0u)) * 4;
        }
        result.push_back(r);
        at = systemEnd;
    }
    return result;
}
