// SPDX-License-Identifier: MIT
#ifndef APPS_HLATRAWL_DDMREGIONINFO_H
#define APPS_HLATRAWL_DDMREGIONINFO_H

#include <cstdint>

// The X and Y range bounds of the regions an update or interaction arrived
// through. All zero and not valid is the empty value; valid is set once any
// bound was filled from a region.
struct OxDdmRegionInfo {
    uint64_t lowerX = 0;
    uint64_t lowerY = 0;
    uint64_t upperX = 0;
    uint64_t upperY = 0;
    bool valid = false;

    bool sameBounds(const OxDdmRegionInfo& other) const {
        return lowerX == other.lowerX && upperX == other.upperX && lowerY == other.lowerY &&
               upperY == other.upperY;
    }
};

#endif
