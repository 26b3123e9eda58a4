#ifndef TSHLA13_HELDCALLBACK_H
#define TSHLA13_HELDCALLBACK_H

// One callback of the HLA 1.3 RTI with the data it carried, held by the link
// until the RTI has returned from tick.

#include <tsHLA/hlaObject.h>

#include <RTI.hh>
#include <string>
#include <utility>
#include <vector>

class OxExerciseConn;

struct OxHeldCallback13 {
    enum Kind { Discover, Reflect, Receive, Remove, ProvideUpdate };
    Kind kind;
    RTI::ULong handle;                                      // the object; the interaction class for Receive
    RTI::ULong objectClass;                                 // Discover: the class discovered
    std::string name;                                       // Discover: the object's name
    std::vector<std::pair<RTI::ULong, OxHlaValue>> values;  // Reflect, Receive
};

// Copies the handles and values of an attribute or parameter set.
template <typename Set>
std::vector<std::pair<RTI::ULong, OxHlaValue>> OxHeldValues13(const Set& set) {
    std::vector<std::pair<RTI::ULong, OxHlaValue>> values;
    for (RTI::ULong i = 0; i < set.size(); ++i) {
        RTI::ULong length = 0;
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(set.getValuePointer(i, length));
        values.emplace_back(set.getHandle(i), bytes ? OxHlaValue(bytes, bytes + length) : OxHlaValue());
    }
    return values;
}

// In the link: keeps the callback for the connection's next hand-over.
void OxHoldCallback13(OxExerciseConn* conn, OxHeldCallback13 callback) noexcept;

#endif
