// SPDX-License-Identifier: MIT
#ifndef TSDISUTIL_EMISSIONPDU_H
#define TSDISUTIL_EMISSIONPDU_H

#include <tsDIS/disRecord.h>
#include <tsutil/emitterSystemRepository.h>

#include <vector>


// Electromagnetic Emission PDU (kind 23, distributed emission family):
// 28 bytes, then per system a 20-byte system record followed by its beams
// (52 bytes each, plus 8 per track/jam target). Nested lengths count 32-bit words.
class OxEmissionPdu : public OxDisRecordPdu {
public:
    static constexpr int Kind = 23;
    static constexpr int FixedLength = 28;
    static constexpr OxWireField<OxNetIdentifier> EmittingEntityId{12};
    static constexpr OxWireField<OxNetIdentifier> EventId{18};
    static constexpr OxWireField<OxNetU8> StateUpdateIndicator{24};
    static constexpr OxWireField<OxNetU8> SystemCount{25};  // then two padding bytes

    // System record, from its start.
    static constexpr int SystemLength = 20;
    static constexpr OxWireField<OxNetU8> SystemDataLength{0};  // words, beams included
    static constexpr OxWireField<OxNetU8> BeamCount{1};         // then two padding bytes
    static constexpr OxWireField<OxNetU16> EmitterName{4};
    static constexpr OxWireField<OxNetU8> EmitterFunction{6};
    static constexpr OxWireField<OxNetU8> EmitterIdNumber{7};
    static constexpr OxWireField<OxNetVector32> SystemLocation{8};

    // Beam record, from its start.
    static constexpr int BeamLength = 52;
    static constexpr int TargetLength = 8;
    static constexpr OxWireField<OxNetU8> BeamDataLength{0};  // words, targets included
    static constexpr OxWireField<OxNetU8> BeamId{1};
    static constexpr OxWireField<OxNetU16> BeamParameterIndex{2};
    static constexpr OxWireField<OxNetFloat32> Frequency{4};
    static constexpr OxWireField<OxNetFloat32> FrequencyRange{8};
    static constexpr OxWireField<OxNetFloat32> EffectiveRadiatedPower{12};
    static constexpr OxWireField<OxNetFloat32> PulseRepetitionFrequency{16};
    static constexpr OxWireField<OxNetFloat32> PulseWidth{20};
    static constexpr OxWireField<OxNetFloat32> AzimuthCenter{24};
    static constexpr OxWireField<OxNetFloat32> AzimuthSweep{28};
    static constexpr OxWireField<OxNetFloat32> ElevationCenter{32};
    static constexpr OxWireField<OxNetFloat32> ElevationSweep{36};
    static constexpr OxWireField<OxNetFloat32> SweepSync{40};
    static constexpr OxWireField<OxNetU8> BeamFunction{44};
    static constexpr OxWireField<OxNetU8> TargetCount{45};
    static constexpr OxWireField<OxNetU8> HighDensityTrackJam{46};
    static constexpr OxWireField<OxNetU8> BeamStatus{47};
    static constexpr OxWireField<OxNetU32> JammingTechnique{48};
    static_assert(JammingTechnique.end() == BeamLength, "emission beam layout");

    // A PDU that carries the systems (each with its beams, no targets).
    OxEmissionPdu(const std::vector<const OxEmitterSystemRepository*>& systems, OxBufferPlaceHolder* holder = nullptr);
    OxEmissionPdu(const OxNetPduHeader* bytes, OxBufferPlaceHolder* holder);
    int internalGetPduKind() const override { return Kind; }

    // Every system and beam lies inside the PDU, and their word lengths agree with their counts.
    static bool isSound(const unsigned char* bytes, int count);
    static OxBaseMsg* create(OxNetPduHeader* header, OxBufferPlaceHolder* holder, OxPduFactory* factory);

    OxEntityIdentifier emittingEntityId() const { return get(EmittingEntityId, OxEntityIdentifier()); }
    void setEmittingEntityId(const OxEntityIdentifier& id) { set(EmittingEntityId, id); }
    OxEntityIdentifier eventId() const { return get(EventId, OxEntityIdentifier()); }
    void setEventId(const OxEntityIdentifier& id) { set(EventId, id); }
    int stateUpdateIndicator() const { return int(get(StateUpdateIndicator, 0u)); }
    void setStateUpdateIndicator(int v) { set(StateUpdateIndicator, unsigned(v)); }
    int systemCount() const { return int(get(SystemCount, 0u)); }

    // The systems as repositories (emitting entity and event from the PDU).
    std::vector<OxEmitterSystemRepository> systems() const;
};

#endif
