// SPDX-License-Identifier: MIT
#include "connCore.h"

#include <tsHLA/ddmRegion.h>

#include <ts/exception.h>

#include <cmath>

namespace {
OxFlavourLink* joinedLink(OxExerciseConn* conn) {
    // Throws for a null connection as well as one that is not joined or whose RTI is gone.
    OxFlavourLink* link = conn ? OxHlaConnCore::of(*conn).link() : nullptr;
    if (!link) OxThrowException("a region needs a joined connection");
    return link;
}

}  // namespace

OxDDMRegion::OxDDMRegion(OxExerciseConn* conn) : myConn(conn), myKey(-1) {
    OxFlavourLink* link = joinedLink(conn);
    try {
        // If this throws, the constructor throws too, so no region object with key -1 survives.
        myKey = link->createRegion();
    } catch (const std::exception& e) {
        OxThrowException(std::string("cannot create a region on X and Y: ") + e.what());
    }
}

OxDDMRegion::~OxDDMRegion() {
    // The RTI region is deleted only while the connection is still joined; otherwise nothing is
    // sent.
    if (OxFlavourLink* link = OxHlaConnCore::of(*myConn).link()) link->deleteRegion(myKey);
}

void OxDDMRegion::setBounds(const std::string& dimension, uint64_t lower, uint64_t upper) {
    OxFlavourLink* link = joinedLink(myConn);
    // Lower must be strictly below upper, so a zero-width range is refused.
    if (lower >= upper) OxThrowException("region bounds on " + dimension + " are empty or inverted");
    try {
        if (upper > link->dimensionUpperBound(dimension))
            OxThrowException("region bound on " + dimension + " passes the dimension's upper bound");
        link->setRegionBounds(myKey, dimension, lower, upper);
    } catch (const OxException&) {
        throw;
    } catch (const std::exception& e) {
        OxThrowException("cannot set the region bounds on " + dimension + ": " + e.what());
    }
    // Bounds are remembered only after the link accepted them.
    myBounds[dimension] = {lower, upper};
}

uint64_t OxDDMRegion::lowerBound(const std::string& dimension) const {
    auto found = myBounds.find(dimension);
    // A dimension never set reads as 0.
    return found == myBounds.end() ? 0 : found->second.first;
}

uint64_t OxDDMRegion::upperBound(const std::string& dimension) const {
    auto found = myBounds.find(dimension);
    return found == myBounds.end() ? 0 : found->second.second;
}

OxGeodeticRegion::OxGeodeticRegion(OxExerciseConn* conn) : OxDDMRegion(conn) {}

OxGeodeticRegion::~OxGeodeticRegion() = default;

void OxGeodeticRegion::setCenterAndSize(const OxVector64& center, double size) {
    if (!std::isfinite(size) || size <= 0.0) OxThrowException("region size must be a finite positive number");
    const double offset = 2147483648.0;  // 2^31: the Earth's centre in the middle of the range
    double coordinates[2] = {center.x(), center.y()};
    const char* names[2] = {"X", "Y"};
    uint64_t lower[2], upper[2];
    for (int i = 0; i < 2; ++i) {
        // E.g. centre x 100 and size 10 give low floor(95)+2^31 = 2147483743 and high
        // ceil(105)+2^31 = 2147483753.
        double low = std::floor(coordinates[i] - size / 2) + offset;
        double high = std::ceil(coordinates[i] + size / 2) + offset;
        // 4294967295 is the largest 32-bit unsigned value; both dimensions are checked before
        // either is set.
        if (!std::isfinite(low) || !std::isfinite(high) || low < 0.0 || high > 4294967295.0)
            OxThrowException(std::string("region passes the range of dimension ") + names[i]);
        lower[i] = uint64_t(low);
        upper[i] = uint64_t(high);
    }
    // X is set before Y, so a failure on Y leaves X already changed.
    for (int i = 0; i < 2; ++i) setBounds(names[i], lower[i], upper[i]);
}
