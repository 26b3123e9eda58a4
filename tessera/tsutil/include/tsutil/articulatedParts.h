// SPDX-License-Identifier: MIT
#ifndef TSUTIL_ARTICULATEDPARTS_H
#define TSUTIL_ARTICULATEDPARTS_H

#include <map>
#include <memory>
#include <vector>

// A moving part of an entity (turret, gun, ...) of one type class, with
// parameter values by type metric (azimuth 11, azimuth rate 12, elevation 13, ...).
class OxArticulatedPart {
public:
    struct Parameter {
        float value = 0.0f;
        int changeCount = 0;  // grows each time the value changes
    };
    explicit OxArticulatedPart(int typeClass) : myTypeClass(typeClass) {}
    int typeClass() const { return myTypeClass; }
    // Sets one parameter; changed != 0 counts a change (when the value differs).
    void setParameter(int typeMetric, float value, int changed);
    const std::map<int, Parameter>& parameters() const { return myParameters; }
    OxArticulatedPart* attachedTo() const { return myAttachedTo; }
    int station() const { return myStation; }
    void attachTo(OxArticulatedPart* part, int station) {
        myAttachedTo = part;
        myStation = station;
    }
    long revision() const { return myRevision; }

private:
    int myTypeClass;
    std::map<int, Parameter> myParameters;
    OxArticulatedPart* myAttachedTo = nullptr;
    int myStation = 0;
    long myRevision = 0;
};

// The articulated parts of an entity, in the order they were first asked for.
class OxArticulatedPartList {
public:
    // The part of the type class, created on the first request.
    OxArticulatedPart* part(int typeClass);
    OxArticulatedPart* find(int typeClass) const;
    // Attaches a part to another (its parent) at a station.
    void attach(OxArticulatedPart* part, OxArticulatedPart* to, int station);
    const std::vector<std::unique_ptr<OxArticulatedPart>>& parts() const { return myParts; }
    // Sum of the parts' revisions and their number: changes when anything does.
    long revision() const;
    // Number of (part, parameter) pairs.
    int parameterCount() const;
    void clear() { myParts.clear(); }

private:
    std::vector<std::unique_ptr<OxArticulatedPart>> myParts;
};

#endif
