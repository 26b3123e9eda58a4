// SPDX-License-Identifier: MIT
#include <tsutil/articulatedParts.h>

// A type metric seen for the first time is stored and bumps the revision, but its change count
// stays as constructed. For a known one, the count and revision grow only when the changed flag is
// set and the value differs. The value is overwritten in every case, so an unflagged change
// updates it without bumping the revision.
void OxArticulatedPart::setParameter(int typeMetric, float value, int changed) {
    auto found = myParameters.find(typeMetric);
    if (found == myParameters.end()) {
        myParameters[typeMetric].value = value;
        ++myRevision;
        return;
    }
    if (changed && found->second.value != value) {
        ++found->second.changeCount;
        ++myRevision;
    }
    found->second.value = value;
}

// Linear search that returns the first part with that type class, or null when there is none.
OxArticulatedPart* OxArticulatedPartList::find(int typeClass) const {
    for (const auto& p : myParts)
        if (p->typeClass() == typeClass) return p.get();
    return nullptr;
}

// Creates the part on first request, so repeated calls with one type class return the same part.
OxArticulatedPart* OxArticulatedPartList::part(int typeClass) {
    if (OxArticulatedPart* found = find(typeClass)) return found;
    myParts.emplace_back(new OxArticulatedPart(typeClass));
    return myParts.back().get();
}

// A null part, or a part attached to itself, is ignored.
void OxArticulatedPartList::attach(OxArticulatedPart* part, OxArticulatedPart* to, int station) {
    if (part && part != to) part->attachTo(to, station);
}

// The part count is added so that adding a part changes the sum even when its own revision is
// zero. For example, parts with revisions 3 and 0 give 2 + 3 + 0 = 5.
long OxArticulatedPartList::revision() const {
    long sum = long(myParts.size());
    for (const auto& p : myParts) sum += p->revision();
    return sum;
}

int OxArticulatedPartList::parameterCount() const {
    int n = 0;
    for (const auto& p : myParts) n += int(p->parameters().size());
    return n;
}
