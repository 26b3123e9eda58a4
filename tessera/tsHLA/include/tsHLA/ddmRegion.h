// SPDX-License-Identifier: MIT
#ifndef TSHLA_DDMREGION_H
#define TSHLA_DDMREGION_H

// Data-distribution-management regions on the FOM's dimensions X and Y.

#include <ts/vector.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>

class OxExerciseConn;

class OxDDMRegion {
public:
    // A region over the dimensions X and Y of the connection's FOM. Throws
    // OxException when the connection is not joined or the FOM lacks them.
    explicit OxDDMRegion(OxExerciseConn* conn);
    virtual ~OxDDMRegion();
    OxDDMRegion(const OxDDMRegion&) = delete;
    OxDDMRegion& operator=(const OxDDMRegion&) = delete;

    // Sets the range on one dimension ("X" or "Y") and commits the region.
    // Throws OxException when lower >= upper, the bound passes the
    // dimension's upper bound, or the RTI refuses it.
    void setBounds(const std::string& dimension, uint64_t lower, uint64_t upper);
    uint64_t lowerBound(const std::string& dimension) const;
    uint64_t upperBound(const std::string& dimension) const;

    OxExerciseConn* exerciseConn() const { return myConn; }
    // The connection's key of the RTI region.
    int key() const { return myKey; }

private:
    OxExerciseConn* myConn;
    int myKey;
    std::map<std::string, std::pair<uint64_t, uint64_t>> myBounds;
};

// A square region around a point of the Earth: X and Y are the geocentric
// x and y of the centre, in metres, offset by 2^31.
class OxGeodeticRegion : public OxDDMRegion {
public:
    explicit OxGeodeticRegion(OxExerciseConn* conn);
    ~OxGeodeticRegion() override;
    // X = [floor(cx - size/2), ceil(cx + size/2)] + 2^31, Y likewise; throws
    // OxException for a size that is not finite and positive or a range off
    // the dimension.
    void setCenterAndSize(const OxVector64& geocentricCenter, double size);
};

#endif
