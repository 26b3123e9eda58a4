#ifndef LOOKOUTCONTROL_WIREFIELDS_H
#define LOOKOUTCONTROL_WIREFIELDS_H

#include <ts/netFields.h>
#include <ts/vector.h>

// Three OxNetFloat64 (x, y, z): a double-precision vector inside a record.
class OxNetVector64 {
public:
    OxNetVector64& operator=(const OxVector64& v) {
        myX = v.x();
        myY = v.y();
        myZ = v.z();
        return *this;
    }
    operator OxVector64() const { return OxVector64(myX, myY, myZ); }
private:
    OxNetFloat64 myX;
    OxNetFloat64 myY;
    OxNetFloat64 myZ;
};
static_assert(sizeof(OxNetVector64) == 24, "wire field layout");

#endif
