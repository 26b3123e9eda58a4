// SPDX-License-Identifier: MIT
#ifndef TSDIS_ENTITYSTATEPDU_H
#define TSDIS_ENTITYSTATEPDU_H

#include <tsDIS/disRecord.h>

// Entity State PDU (kind 1, entity information family): 144 bytes, then
// 16 bytes per variable parameter record.
class OxEntityStatePdu : public OxDisRecordPdu {
public:
    static constexpr int Kind = 1;
    static constexpr int FixedLength = 144;
    static constexpr int ParameterLength = 16;

    static constexpr OxWireField<OxNetIdentifier> EntityId{12};
    static constexpr OxWireField<OxNetU8> ForceId{18};
    static constexpr OxWireField<OxNetU8> ParameterCount{19};
    static constexpr OxWireField<OxNetEntityType> EntityType{20};
    static constexpr OxWireField<OxNetEntityType> AlternativeType{28};
    static constexpr OxWireField<OxNetVector32> LinearVelocity{36};
    static constexpr OxWireField<OxNetVector64> Location{48};
    static constexpr OxWireField<OxNetEulerAngles> Orientation{72};
    static constexpr OxWireField<OxNetU32> Appearance{84};
    static constexpr OxWireField<OxNetU8> DeadReckoningAlgorithm{88};  // then 15 other-parameter bytes
    static constexpr OxWireField<OxNetVector32> LinearAcceleration{104};
    static constexpr OxWireField<OxNetVector32> AngularVelocity{116};
    static constexpr OxWireField<OxNetU8> MarkingCharacterSet{128};
    static constexpr int MarkingOffset = 129;
    static constexpr int MarkingLength = 11;
    static constexpr OxWireField<OxNetU32> Capabilities{140};
    static_assert(Capabilities.end() == FixedLength, "entity state layout");

    // Fields of variable parameter record i, from the record's start.
    static constexpr OxWireField<OxNetU8> ParameterRecordType{0};   // 0: articulated part
    static constexpr OxWireField<OxNetU8> ParameterChange{1};
    static constexpr OxWireField<OxNetU16> ParameterAttachedTo{2};  // 0: the entity, else record number
    static constexpr OxWireField<OxNetU32> ParameterType{4};        // type class + type metric
    static constexpr OxWireField<OxNetFloat32> ParameterValue{8};   // then four padding bytes

    // A new PDU with room for the given number of parameter records.
    explicit OxEntityStatePdu(int parameterRecords = 0, OxBufferPlaceHolder* holder = nullptr);
    // A received PDU (checked with isSound first).
    OxEntityStatePdu(const OxNetPduHeader* bytes, OxBufferPlaceHolder* holder);
    int internalGetPduKind() const override { return Kind; }

    // The bytes hold a whole entity state: its fixed part and every parameter record it counts.
    static bool isSound(const unsigned char* bytes, int count);
    static OxBaseMsg* create(OxNetPduHeader* header, OxBufferPlaceHolder* holder, OxPduFactory* factory);

    OxEntityIdentifier entityId() const { return get(EntityId, OxEntityIdentifier()); }
    void setEntityId(const OxEntityIdentifier& id) { set(EntityId, id); }
    int forceId() const { return int(get(ForceId, 0u)); }
    void setForceId(int force) { set(ForceId, unsigned(force)); }
    int parameterCount() const { return int(get(ParameterCount, 0u)); }
    OxEntityType entityType() const { return get(EntityType, OxEntityType()); }
    void setEntityType(const OxEntityType& t) { set(EntityType, t); }
    OxEntityType alternativeType() const { return get(AlternativeType, OxEntityType()); }
    void setAlternativeType(const OxEntityType& t) { set(AlternativeType, t); }
    OxVector64 linearVelocity() const { return get(LinearVelocity, OxVector64()); }
    void setLinearVelocity(const OxVector64& v) { set(LinearVelocity, v); }
    OxVector64 location() const { return get(Location, OxVector64()); }
    void setLocation(const OxVector64& v) { set(Location, v); }
    OxTaitBryan orientation() const { return get(Orientation, OxTaitBryan()); }
    void setOrientation(const OxTaitBryan& o) { set(Orientation, o); }
    uint32_t appearance() const { return get(Appearance, 0u); }
    void setAppearance(uint32_t bits) { set(Appearance, bits); }
    int deadReckoningAlgorithm() const { return int(get(DeadReckoningAlgorithm, 0u)); }
    void setDeadReckoningAlgorithm(int a) { set(DeadReckoningAlgorithm, unsigned(a)); }
    OxVector64 linearAcceleration() const { return get(LinearAcceleration, OxVector64()); }
    void setLinearAcceleration(const OxVector64& v) { set(LinearAcceleration, v); }
    OxVector64 angularVelocity() const { return get(AngularVelocity, OxVector64()); }
    void setAngularVelocity(const OxVector64& v) { set(AngularVelocity, v); }
    int markingCharacterSet() const { return int(get(MarkingCharacterSet, 0u)); }
    void setMarkingCharacterSet(int set_) { set(MarkingCharacterSet, unsigned(set_)); }
    // At most 11 characters; the wire text need not end in a NUL.
    OxString marking() const;
    void setMarking(const char* text);
    uint32_t capabilities() const { return get(Capabilities, 0u); }
    void setCapabilities(uint32_t bits) { set(Capabilities, bits); }

    struct Parameter {
        int recordType = 0;
        int change = 0;
        int attachedTo = 0;
        uint32_t type = 0;
        float value = 0.0f;
    };
    // Record i (0-based) of those the PDU has room for; outside: a zero record.
    Parameter parameter(int i) const;
    void setParameter(int i, const Parameter& p);

private:
    static int parameterBase(int i) { return FixedLength + i * ParameterLength; }
};

#endif
