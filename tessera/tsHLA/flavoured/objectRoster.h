// SPDX-License-Identifier: MIT
#ifndef TSHLA_OBJECTROSTER_H
#define TSHLA_OBJECTROSTER_H

// The objects a connection knows: those of other federates that it
// discovered, with the program's discovery callbacks, and its own published
// ones, whose values the RTI may ask for. Discoveries, reflections and
// removals come from the RTI's callbacks, through the delivery.

#include "rtiLink.h"

#include <tsHLA/exerciseConn.h>
#include <tsHLA/hlaObject.h>

#include <ts/registrationList.h>

#include <map>
#include <memory>
#include <set>
#include <string>

class OxHlaConnCore;
class OxHlaPublishedObject;

class OxHlaObjectRoster {
public:
    explicit OxHlaObjectRoster(OxHlaConnCore& core) : myCore(core) {}
    ~OxHlaObjectRoster();

    // Objects discovered of the class or a subclass (an invalid handle: of every class).
    void addDiscoverCb(const OxHlaFlavour::ObjectClassHandle& cls, OxDiscoverObjectCb callback, void* user);
    void removeDiscoverCb(const OxHlaFlavour::ObjectClassHandle& cls, OxDiscoverObjectCb callback, void* user);

    OxHlaObject* object(const OxHlaFlavour::ObjectInstanceHandle& object) const;
    void addPublished(OxHlaPublishedObject* object) { myPublished.insert(object); }
    void removePublished(OxHlaPublishedObject* object) { myPublished.erase(object); }

    // From the RTI's callbacks.
    void discovered(const OxHlaFlavour::ObjectInstanceHandle& object, const OxHlaFlavour::ObjectClassHandle& cls,
                    const std::string& name);
    void reflected(const OxHlaFlavour::ObjectInstanceHandle& object, const OxHlaValues& values,
                   const std::string& producer);
    void removed(const OxHlaFlavour::ObjectInstanceHandle& object);
    void provideUpdate(const OxHlaFlavour::ObjectInstanceHandle& object);

private:
    struct Registration {
        OxHlaFlavour::ObjectClassHandle cls;
        int index;  // -1: every class
        OxDiscoverObjectCb callback;
        void* user;
    };

    OxHlaConnCore& myCore;
    OxRegistrationList<Registration> myDiscoverCbs;
    std::map<OxHlaFlavour::ObjectInstanceHandle, std::unique_ptr<OxHlaObject>> myObjects;
    std::set<OxHlaPublishedObject*> myPublished;
};

#endif
