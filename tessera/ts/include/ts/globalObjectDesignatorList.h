// SPDX-License-Identifier: MIT
#ifndef TS_GLOBALOBJECTDESIGNATORLIST_H
#define TS_GLOBALOBJECTDESIGNATORLIST_H

#include <ts/entityIdentifier.h>

#include <vector>

// A list of entities, each designated by its entity identifier.
class OxGlobalObjectDesignatorList {
public:
    OxGlobalObjectDesignatorList() = default;
    void addDesignator(const OxEntityIdentifier& id) { myIds.push_back(id); }
    void clear() { myIds.clear(); }

    int designatorCount() const { return int(myIds.size()); }
    // The identifier of entry index; the null identifier outside the list.
    // The second argument (the designator's context) is not used for DIS.
    OxEntityIdentifier designatorEntityId(int index, const void* context = nullptr) const {
        (void)context;
        return index >= 0 && index < designatorCount() ? myIds[std::size_t(index)] : OxEntityIdentifier::nullId();
    }

private:
    std::vector<OxEntityIdentifier> myIds;
};

#endif
