// SPDX-License-Identifier: MIT
#ifndef TSHLASIM_RPRSTATE_H
#define TSHLASIM_RPRSTATE_H

// The toolkit's entity and emitter state as the RPR FOM's attribute values
// (tsHLAutil encodings), by attribute name.

#include <tsHLA/hlaObject.h>
#include <tsHLA/reflectedObjectList.h>
#include <tsHLAutil/rprRecords.h>
#include <tsutil/emitterSystemRepository.h>
#include <tsutil/entityStateRepository.h>

#include <string>
#include <utility>
#include <vector>

typedef std::vector<std::pair<std::string, OxHlaValue>> OxHlaAttributeValues;

OxRprEntityType OxRprEntityTypeOf(const OxEntityType& type);
OxRprEntityIdentifier OxRprEntityIdentifierOf(const OxEntityIdentifier& id);

// The RPR class of an entity type: Aircraft, GroundVehicle, SurfaceVessel
// or Munition as kind and domain say, else Platform (platforms) or
// PhysicalEntity.
std::string OxRprEntityClassOf(const OxEntityType& type);

// Every attribute of a physical entity that the state holds.
OxHlaAttributeValues OxRprEntityAttributes(const OxEntityStateRepository& state);

// The emitter system's attributes (EmbeddedSystem and EmitterSystem) and
// a beam's (EmitterBeam and RadarBeam), which names its system's object.
OxHlaAttributeValues OxRprEmitterSystemAttributes(const OxEmitterSystemRepository& system, const OxString& eventId);
OxHlaAttributeValues OxRprRadarBeamAttributes(const OxEmitterBeam& beam, const OxString& systemName,
                                              const OxString& eventId);

// A remote emitter system's values as a repository (without beams).
OxEmitterSystemRepository OxEmitterSystemOf(const OxReflectedEmitterSystem& system);

#endif
