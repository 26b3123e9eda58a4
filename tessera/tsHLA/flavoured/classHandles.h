// SPDX-License-Identifier: MIT
#ifndef TSHLA_CLASSHANDLES_H
#define TSHLA_CLASSHANDLES_H

// The RTI's handles of the model's object or interaction classes, by the
// model's index and back, filled once the link has joined. A class the
// federation lacks keeps the invalid handle; that handle and any unknown
// one give the index -1.

#include <tsHLA/fomModel.h>

#include <map>
#include <string>
#include <vector>

template <typename Handle>
class OxClassHandles {
public:
    explicit OxClassHandles(Handle invalid = Handle()) : myInvalid(invalid) {}

    // lookup(qualified name) gives a class's handle, or throws Missing when
    // the federation lacks the class.
    template <typename Missing, typename Lookup>
    void fill(const std::vector<OxFomModel::Class>& classes, Lookup lookup) {
        for (const OxFomModel::Class& cls : classes) {
            Handle handle = myInvalid;
            try {
                handle = lookup(cls.qualifiedName);
            } catch (const Missing&) {
                // a class the federation lacks keeps the invalid handle
            }
            myHandles.push_back(handle);
            if (valid(handle, 0)) myIndex[handle] = int(myHandles.size() - 1);
        }
    }

    Handle handle(int index) const {
        return index >= 0 && index < int(myHandles.size()) ? myHandles[index] : myInvalid;
    }
    int index(const Handle& handle) const {
        if (!valid(handle, 0)) return -1;
        auto found = myIndex.find(handle);
        return found == myIndex.end() ? -1 : found->second;
    }

private:
    // A handle that says itself whether it is valid (IEEE 1516), or a number
    // that is valid unless it is the invalid one (HLA 1.3).
    template <typename H> static auto valid(const H& handle, int) -> decltype(bool(handle.isValid())) {
        return handle.isValid();
    }
    template <typename H> bool valid(const H& handle, long) const { return handle != myInvalid; }

    Handle myInvalid;
    std::vector<Handle> myHandles;
    std::map<Handle, int> myIndex;
};

#endif
