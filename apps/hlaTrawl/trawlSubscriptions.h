// SPDX-License-Identifier: MIT
#ifndef APPS_HLATRAWL_TRAWLSUBSCRIPTIONS_H
#define APPS_HLATRAWL_TRAWLSUBSCRIPTIONS_H

#include <boost/shared_ptr.hpp>

#include <memory>
#include <set>
#include <vector>

class OxClassDescRegistry;
class OxDDMRegion;
class OxExerciseConn;
class OxObjClassDesc;
class OxInterClassDesc;
class OxReflectedObjectList;

// The classes the monitor subscribes to: every object and interaction class
// of the FOM except the roots, and except the MOM classes and all below
// them unless printMom.
class OxTrawlSubscription {
public:
    OxTrawlSubscription(OxClassDescRegistry* registry, bool printMom);

    // Walks the classes from the last to the first, objects then
    // interactions. A registry without a root subscribes nothing on that side.
    void subscribe();
    // The same selection, first to last.
    void unsubscribe();

private:
    OxClassDescRegistry* myRegistry;
    bool myPrintMom;
    OxObjClassDesc* myObjectRoot;
    OxObjClassDesc* myMomObject;
    OxInterClassDesc* myInteractionRoot;
    OxInterClassDesc* myMomInteraction;
};

// The toolkit's reflected-object lists the monitor creates (it never reads
// them), deleted in the order of their creation. The PilgrimObject list
// exists only when the FOM has that class.
class OxTrawlLists {
public:
    OxTrawlLists(OxExerciseConn* connection, std::set<boost::shared_ptr<OxDDMRegion>>* regions);
    ~OxTrawlLists();
    OxTrawlLists(const OxTrawlLists&) = delete;
    OxTrawlLists& operator=(const OxTrawlLists&) = delete;

    int count() const { return int(myLists.size()); }

private:
    std::vector<OxReflectedObjectList*> myLists;
};

#endif
