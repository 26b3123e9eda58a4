// SPDX-License-Identifier: MIT
#include <tsHLAsim/rprState.h>

#include <cstdlib>

namespace {
// This gives a one-byte value. The int is cut to its low byte, so 258 gives 2 and a bool gives 0
// or 1.
OxHlaValue octet(int value) { return OxHlaValue(1, uint8_t(value)); }

// Each of these helpers encodes one basic value alone in a fresh encoder. The value therefore
// starts at offset 0 and no alignment gap is written.
OxHlaValue u16(int value) {
    OxRprEncoder out;
    out.u16(uint16_t(value));
    return out.take();
}

OxHlaValue u32(uint32_t value) {
    OxRprEncoder out;
    out.u32(value);
    return out.take();
}

OxHlaValue f32(float value) {
    OxRprEncoder out;
    out.f32(value);
    return out.take();
}

OxHlaValue objectId(const OxString& name) {
    OxRprEncoder out;
    out.objectId(name.stdString());
    return out.take();
}

// EventIdentifierStruct from the connection's event text "<count> <issuer>".
OxHlaValue eventIdentifier(const OxString& text) {
    OxRprEventIdentifier id;
    const std::string& t = text.stdString();
    std::size_t space = t.find(' ');
    // The count is the text before the first space, read as decimal and cut to 16 bits (70000
    // gives 4464). With no space, the whole text is the count and the issuer stays empty; "12
    // host" gives count 12 and issuer "host".
    id.count = uint16_t(std::strtoul(t.substr(0, space).c_str(), nullptr, 10));
    if (space != std::string::npos) id.issuer = t.substr(space + 1);
    return OxRprEncode(id);
}
}  // namespace

// Each field is cut to its RPR width; the country is the only 16-bit field.
OxRprEntityType OxRprEntityTypeOf(const OxEntityType& type) {
    OxRprEntityType rpr;
    rpr.kind = uint8_t(type.kind());
    rpr.domain = uint8_t(type.domain());
    rpr.country = uint16_t(type.country());
    rpr.category = uint8_t(type.category());
    rpr.subcategory = uint8_t(type.subcategory());
    rpr.specific = uint8_t(type.specific());
    rpr.extra = uint8_t(type.extra());
    return rpr;
}

// The identifier's host becomes the RPR ApplicationID.
OxRprEntityIdentifier OxRprEntityIdentifierOf(const OxEntityIdentifier& id) {
    OxRprEntityIdentifier rpr;
    rpr.site = id.site();
    rpr.application = id.host();
    rpr.entity = id.entityNum();
    return rpr;
}

// Kind 2 is Munition whatever the domain. Kind 1 picks by domain, so kind 1 with domain 4 gives
// Platform. Any other kind, 0 included, gives PhysicalEntity.
std::string OxRprEntityClassOf(const OxEntityType& type) {
    if (type.kind() == 2) return "Munition";
    if (type.kind() != 1) return "PhysicalEntity";
    switch (type.domain()) {
    case 1: return "GroundVehicle";
    case 2: return "Aircraft";
    case 3: return "SurfaceVessel";
    default: return "Platform";
    }
}

OxHlaAttributeValues OxRprEntityAttributes(const OxEntityStateRepository& s) {
    // The record is filled with velocity, acceleration and angular velocity whatever the
    // algorithm; the encoder writes only those parts the algorithm has. Every double becomes f32
    // except the location.
    OxKinematicState motion = s.kinematicState();
    OxRprSpatial spatial;
    spatial.algorithm = uint8_t(s.deadReckoningAlgorithm());
    spatial.location = motion.location;
    // Orientation goes in psi, theta, phi order, the order SpatialVariantStruct lays out.
    spatial.orientation[0] = float(motion.orientation.psi());
    spatial.orientation[1] = float(motion.orientation.theta());
    spatial.orientation[2] = float(motion.orientation.phi());
    for (int i = 0; i < 3; ++i) {
        spatial.velocity[i] = float(motion.velocity[i]);
        spatial.acceleration[i] = float(motion.acceleration[i]);
        spatial.angularVelocity[i] = float(motion.angularVelocity[i]);
    }
    OxRprMarking marking;
    marking.encoding = uint8_t(s.markingCharacterSet());
    marking.text = s.markingText();

    // Record numbers count from 1, as on DIS: a part attached to another
    // names the first record of that part.
    std::vector<OxRprArticulatedPart> parts;
    // first maps each part to the record number of its first parameter. An entry is added before
    // the part's own records, so a part attached to an earlier part, or to itself, finds it; one
    // attached to a later or unknown part keeps attachedTo 0. Example: part A with two parameters
    // gives records 1 and 2; part B, attached to A, starts at 3, and each of its records names 1.
    std::vector<std::pair<const OxArticulatedPart*, int>> first;
    for (const auto& part : s.artPartList().parts()) {
        first.emplace_back(part.get(), int(parts.size()) + 1);
        for (const auto& entry : part->parameters()) {
            OxRprArticulatedPart p;
            // The change counter keeps only its low byte: 300 gives 44.
            p.change = uint8_t(entry.second.changeCount & 0xFF);
            p.partClass = uint32_t(part->typeClass());
            p.typeMetric = uint32_t(entry.first);
            p.value = entry.second.value;
            for (const auto& f : first)
                if (f.first == part->attachedTo()) p.attachedTo = uint16_t(f.second);
            parts.push_back(p);
        }
    }

    // Smoke is sent as present whenever the smoke state is nonzero.
    OxHlaAttributeValues values{
        {"EntityType", OxRprEncode(OxRprEntityTypeOf(s.entityType()))},
        {"EntityIdentifier", OxRprEncode(OxRprEntityIdentifierOf(s.entityId()))},
        {"Spatial", OxRprEncode(spatial)},
        {"AlternateEntityType", OxRprEncode(OxRprEntityTypeOf(s.guise()))},
        {"Marking", OxRprEncode(marking)},
        {"ForceIdentifier", octet(s.forceId())},
        {"DamageState", u32(uint32_t(s.damageState()))},
        {"SmokePlumePresent", octet(s.smokeState() != 0)},
        {"FlamesPresent", octet(s.flamesPresent())},
    };
    // The array goes out only when some part has a parameter; otherwise the attribute is left out
    // rather than sent empty.
    if (!parts.empty()) values.emplace_back("ArticulatedParametersArray", OxRprArticulatedPart::encodeArray(parts));
    return values;
}

OxHlaAttributeValues OxRprEmitterSystemAttributes(const OxEmitterSystemRepository& system, const OxString& eventId) {
    OxRprRelativePosition at;
    at.x = float(system.locationOnEntity()[0]);
    at.y = float(system.locationOnEntity()[1]);
    at.z = float(system.locationOnEntity()[2]);
    // EmitterType goes out as 16 bits, and the function and index as single octets, so larger
    // values are cut.
    return {
        {"EntityIdentifier", OxRprEncode(OxRprEntityIdentifierOf(system.emittingEntityId()))},
        {"HostObjectIdentifier", objectId(system.emittingEntityName())},
        {"RelativePosition", OxRprEncode(at)},
        {"EmitterType", u16(system.emitterName())},
        {"EmitterFunctionCode", octet(system.emitterFunction())},
        {"EmitterIndex", octet(system.emitterIdNumber())},
        {"EventIdentifier", eventIdentifier(eventId)},
    };
}

OxHlaAttributeValues OxRprRadarBeamAttributes(const OxEmitterBeam& beam, const OxString& systemName,
                                              const OxString& eventId) {
    // Every float attribute is narrowed to f32. The beam names its system by systemName, which the
    // publisher passes as the system object's RTI name.
    return {
        {"BeamIdentifier", octet(beam.beamId())},
        {"BeamFunctionCode", octet(beam.beamFunction())},
        {"HighDensityTrack", octet(beam.highDensityTrack() != 0)},
        {"BeamParameterIndex", u16(beam.parameterIndex())},
        {"EmissionFrequency", f32(beam.frequency())},
        {"FrequencyRange", f32(beam.frequencyRange())},
        {"EffectiveRadiatedPower", f32(beam.effectiveRadiatedPower())},
        {"PulseRepetitionFrequency", f32(beam.pulseRepetitionFrequency())},
        {"PulseWidth", f32(beam.pulseWidth())},
        {"BeamAzimuthCenter", f32(beam.azimuthCenter())},
        {"BeamAzimuthSweep", f32(beam.azimuthSweep())},
        {"BeamElevationCenter", f32(beam.elevationCenter())},
        {"BeamElevationSweep", f32(beam.elevationSweep())},
        {"SweepSynch", f32(beam.sweepSync())},
        {"EmitterSystemIdentifier", objectId(systemName)},
        {"EventIdentifier", eventIdentifier(eventId)},
    };
}

// Only the identity and location fields are set. Beams and the repository's other fields are not
// taken from the reflected system.
OxEmitterSystemRepository OxEmitterSystemOf(const OxReflectedEmitterSystem& system) {
    OxEmitterSystemRepository seen;
    seen.setEmittingEntityId(system.emittingEntityId());
    seen.setEmittingEntityName(system.emittingEntityName());
    seen.setEmitterName(system.emitterName());
    seen.setEmitterFunction(system.emitterFunction());
    seen.setEmitterIdNumber(system.emitterIdNumber());
    seen.setLocationOnEntity(system.locationOnEntity());
    return seen;
}
