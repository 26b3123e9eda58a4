// SPDX-License-Identifier: MIT
#ifndef TSDIS_WARFAREPDUS_H
#define TSDIS_WARFAREPDUS_H

// Fire (kind 2) and Detonation (kind 3) PDUs of the warfare family.

#include <tsDIS/disRecord.h>

class OxExerciseConn;

// What fire and detonation share: firing, target and munition identifiers,
// the event and the munition descriptor (type, warhead, fuse, quantity, rate).
class OxWarfarePdu : public OxDisRecordPdu {
public:
    // The identifiers lie back to back after the 12-byte header, six bytes apart (12, 18, 24, 30),
    // so each kind's own fields start at 36.
    static constexpr OxWireField<OxNetIdentifier> FiringEntityId{12};
    static constexpr OxWireField<OxNetIdentifier> TargetEntityId{18};
    static constexpr OxWireField<OxNetIdentifier> MunitionId{24};
    static constexpr OxWireField<OxNetIdentifier> EventId{30};
    static constexpr int DescriptorLength = 16;
    // Descriptor fields, from the descriptor's start.
    static constexpr OxWireField<OxNetEntityType> MunitionType{0};
    // These offsets count from the descriptor's start: the 8-byte munition type fills 0 to 8 and
    // the four 16-bit fields fill 8 to 16, which is DescriptorLength.
    static constexpr OxWireField<OxNetU16> Warhead{8};
    static constexpr OxWireField<OxNetU16> Fuse{10};
    static constexpr OxWireField<OxNetU16> Quantity{12};
    static constexpr OxWireField<OxNetU16> Rate{14};

    OxEntityIdentifier attackerId() const { return get(FiringEntityId, OxEntityIdentifier()); }
    void setAttackerId(const OxEntityIdentifier& id) { set(FiringEntityId, id); }
    OxEntityIdentifier targetId() const { return get(TargetEntityId, OxEntityIdentifier()); }
    void setTargetId(const OxEntityIdentifier& id) { set(TargetEntityId, id); }
    OxEntityIdentifier munitionId() const { return get(MunitionId, OxEntityIdentifier()); }
    void setMunitionId(const OxEntityIdentifier& id) { set(MunitionId, id); }
    OxEntityIdentifier eventId() const { return get(EventId, OxEntityIdentifier()); }
    void setEventId(const OxEntityIdentifier& id) { set(EventId, id); }

    // Descriptor accessors add descriptorOffset(), which each kind supplies, to the field's
    // offset: a fire PDU's warhead sits at 64 + 8 = 72, a detonation's at 72 + 8 = 80.
    OxEntityType munitionType() const { return getAt(descriptorOffset(), MunitionType, OxEntityType()); }
    void setMunitionType(const OxEntityType& t) { setAt(descriptorOffset(), MunitionType, t); }
    int warhead() const { return getAt(descriptorOffset(), Warhead, uint16_t(0)); }
    // uint16_t(v) keeps only the low 16 bits, so setWarhead(70000) stores 4464; these getters give
    // back 0 to 65535.
    void setWarhead(int v) { setAt(descriptorOffset(), Warhead, uint16_t(v)); }
    int fuse() const { return getAt(descriptorOffset(), Fuse, uint16_t(0)); }
    void setFuse(int v) { setAt(descriptorOffset(), Fuse, uint16_t(v)); }
    int quantity() const { return getAt(descriptorOffset(), Quantity, uint16_t(0)); }
    void setQuantity(int v) { setAt(descriptorOffset(), Quantity, uint16_t(v)); }
    int rate() const { return getAt(descriptorOffset(), Rate, uint16_t(0)); }
    void setRate(int v) { setAt(descriptorOffset(), Rate, uint16_t(v)); }

protected:
    // Pure virtual, so the shared descriptor accessors work only through a concrete kind that
    // places the descriptor.
    virtual int descriptorOffset() const = 0;
};

// Fire PDU: 96 bytes.
class OxFirePdu : public OxWarfarePdu {
public:
    // The value internalGetPduKind gives: OxPdu::initPdu writes it into the header's kind byte,
    // and OxPduFactory::build reads that byte (bytes[2]) to choose the creator.
    static constexpr int Kind = 2;
    static constexpr int RecordLength = 96;
    static constexpr OxWireField<OxNetU32> FireMissionIndex{36};
    // Location takes 24 bytes (40 to 64) ahead of the descriptor, while Velocity at 80 and Range
    // at 92 take 12 and 4 bytes.
    static constexpr OxWireField<OxNetVector64> Location{40};
    static constexpr int DescriptorOffset = 64;
    static constexpr OxWireField<OxNetVector32> Velocity{80};
    static constexpr OxWireField<OxNetFloat32> Range{92};
    // Stops the build unless the descriptor, the velocity and the range meet end to end and finish
    // at exactly 96 bytes.
    static_assert(DescriptorOffset + DescriptorLength == Velocity.offset && Range.end() == RecordLength,
                  "fire layout");

    explicit OxFirePdu(OxBufferPlaceHolder* holder = nullptr);
    OxFirePdu(const OxNetPduHeader* bytes, OxBufferPlaceHolder* holder);
    int internalGetPduKind() const override { return Kind; }
    static bool isSound(const unsigned char* bytes, int count);
    // Has the OxPduCreator signature, so it can be registered with OxPduFactory::addCreator under
    // Kind.
    static OxBaseMsg* create(OxNetPduHeader* header, OxBufferPlaceHolder* holder, OxPduFactory* factory);

    int fireMissionIndex() const { return int(get(FireMissionIndex, 0u)); }
    void setFireMissionIndex(int v) { set(FireMissionIndex, uint32_t(v)); }
    OxVector64 location() const { return get(Location, OxVector64()); }
    void setLocation(const OxVector64& v) { set(Location, v); }
    // The wire keeps velocity as the 12-byte OxNetVector32 field, while the accessors take and
    // give an OxVector64.
    OxVector64 velocity() const { return get(Velocity, OxVector64()); }
    void setVelocity(const OxVector64& v) { set(Velocity, v); }
    float range() const { return get(Range, 0.0f); }
    void setRange(float metres) { set(Range, metres); }

protected:
    int descriptorOffset() const override { return DescriptorOffset; }
};

// Detonation results.
enum OxDetonationResult : int {
    OxDetonationOther = 0, OxDetonationEntityImpact = 1, OxDetonationEntityProximity = 2,
    OxDetonationGroundImpact = 3, OxDetonationGroundProximity = 4, OxDetonationDetonation = 5
};

// The elaborated class name refers to OxDetonationPdu here, ahead of its definition below.
typedef void (*OxDetonationCallback)(class OxDetonationPdu* detonation, void* userData);

// Detonation PDU: 104 bytes, then 16 bytes per variable parameter record.
class OxDetonationPdu : public OxWarfarePdu {
public:
    static constexpr int Kind = 3;
    // The fixed part runs: header to 12, identifiers to 36, velocity 36 to 48, world location 48
    // to 72, descriptor 72 to 88, entity location 88 to 100, result, parameter count and padding
    // to 104; with two parameter records a PDU is 104 + 2 × 16 = 136 bytes.
    static constexpr int FixedLength = 104;
    static constexpr int ParameterLength = 16;
    static constexpr OxWireField<OxNetVector32> Velocity{36};
    static constexpr OxWireField<OxNetVector64> WorldLocation{48};
    static constexpr int DescriptorOffset = 72;
    static constexpr OxWireField<OxNetVector32> EntityLocation{88};
    static constexpr OxWireField<OxNetU8> Result{100};
    static constexpr OxWireField<OxNetU8> ParameterCount{101};  // then two padding bytes
    // Checks only that the descriptor ends where the entity location begins; the other offsets are
    // not asserted.
    static_assert(DescriptorOffset + DescriptorLength == EntityLocation.offset, "detonation layout");

    explicit OxDetonationPdu(OxBufferPlaceHolder* holder = nullptr);
    // A detonation of the fired munition: identifiers, event and descriptor
    // copied from the fire PDU.
    explicit OxDetonationPdu(const OxFirePdu& fire, OxBufferPlaceHolder* holder = nullptr);
    OxDetonationPdu(const OxNetPduHeader* bytes, OxBufferPlaceHolder* holder);
    int internalGetPduKind() const override { return Kind; }
    static bool isSound(const unsigned char* bytes, int count);
    // Has the OxPduCreator signature, so it can be registered with OxPduFactory::addCreator under
    // Kind.
    static OxBaseMsg* create(OxNetPduHeader* header, OxBufferPlaceHolder* holder, OxPduFactory* factory);

    // Calls the callback with every detonation the connection receives. A
    // (callback, user data) pair is registered once per connection; the
    // registration lives until removeCallback (safe inside the callback) or
    // until the connection is deleted, whichever comes first.
    static void addCallback(OxExerciseConn* connection, OxDetonationCallback callback, void* userData);
    static void removeCallback(OxExerciseConn* connection, OxDetonationCallback callback, void* userData);

    OxVector64 velocity() const { return get(Velocity, OxVector64()); }
    void setVelocity(const OxVector64& v) { set(Velocity, v); }
    OxVector64 worldLocation() const { return get(WorldLocation, OxVector64()); }
    void setWorldLocation(const OxVector64& v) { set(WorldLocation, v); }
    OxVector64 entityLocation() const { return get(EntityLocation, OxVector64()); }
    void setEntityLocation(const OxVector64& v) { set(EntityLocation, v); }
    // The byte at 100; the values named in OxDetonationResult run from 0 to 5.
    int result() const { return int(get(Result, 0u)); }
    void setResult(int r) { set(Result, unsigned(r)); }
    // A getter alone: the count is read from byte 101, and nothing in this class sets it or adds
    // parameter records.
    int parameterCount() const { return int(get(ParameterCount, 0u)); }

protected:
    int descriptorOffset() const override { return DescriptorOffset; }
};

#endif
