// SPDX-License-Identifier: MIT
#include "trawlSubscriptions.h"

#include <tsHLA/classDescRegistry.h>
#include <tsHLA/exerciseConn.h>
#include <tsHLA/reflectedObjectList.h>

namespace {

// The subscription rule, for object and interaction classes alike.
template <typename Desc>
bool selected(Desc* desc, Desc* root, Desc* mom, bool printMom) {
    // A class is left out when its handle equals the root's handle, so each root itself is never
    // subscribed or unsubscribed.
    if (desc->handle() == root->handle()) return false;
    // Any other class is kept when printMom is set or the registry has no MOM class; otherwise it
    // is kept only when isDescendantOf reports it is not under the MOM class's handle.
    return printMom || !mom || !desc->isDescendantOf(mom->handle());
}

template <typename Desc, typename Descs>
void subscribeLastToFirst(const Descs& descs, Desc* root, Desc* mom, bool printMom) {
    // selected dereferences root, so a registry without a root on this side must stop here, before
    // the walk touches any class.
    if (!root) return;
    for (auto at = descs.rbegin(); at != descs.rend(); ++at)
        if (selected<Desc>(*at, root, mom, printMom)) (*at)->subscribe(L"");
}

// The same predicate and the same stored roots as subscribeLastToFirst, so the classes released
// are the ones picked there, provided the registry's lists are unchanged in between.
template <typename Desc, typename Descs>
void unsubscribeFirstToLast(const Descs& descs, Desc* root, Desc* mom, bool printMom) {
    if (!root) return;
    for (auto at = descs.begin(); at != descs.end(); ++at)
        if (selected<Desc>(*at, root, mom, printMom)) (*at)->unsubscribe();
}

}  // namespace

// The four descriptors are looked up once here, and both subscribe and unsubscribe use these
// cached pointers; a null MOM descriptor only disables the MOM exclusion.
OxTrawlSubscription::OxTrawlSubscription(OxClassDescRegistry* registry, bool printMom)
    : myRegistry(registry),
      myPrintMom(printMom),
      myObjectRoot(registry->objectRootDesc()),
      myMomObject(registry->momObjectDesc()),
      myInteractionRoot(registry->interactionRootDesc()),
      myMomInteraction(registry->momInteractionDesc()) {}

void OxTrawlSubscription::subscribe() {
    // Object classes are handled before interaction classes in both directions.
    subscribeLastToFirst(myRegistry->objectClassDescs(), myObjectRoot, myMomObject, myPrintMom);
    subscribeLastToFirst(myRegistry->interactionClassDescs(), myInteractionRoot, myMomInteraction, myPrintMom);
}

void OxTrawlSubscription::unsubscribe() {
    unsubscribeFirstToLast(myRegistry->objectClassDescs(), myObjectRoot, myMomObject, myPrintMom);
    unsubscribeFirstToLast(myRegistry->interactionClassDescs(), myInteractionRoot, myMomInteraction, myPrintMom);
}

// Each list gets the same connection and region set, and those that take a name all get the one
// default-constructed name.
OxTrawlLists::OxTrawlLists(OxExerciseConn* connection, std::set<boost::shared_ptr<OxDDMRegion>>* regions) {
    const OxString name;
    myLists.push_back(new OxReflectedEntityList(connection, false, regions));
    myLists.push_back(new OxReflectedAggregateList(connection, false, regions, name));
    myLists.push_back(new OxReflectedDesignatorList(connection, regions, name));
    // Without this class in the FOM, the list is skipped and count() is one smaller.
    if (connection->classDescRegistry()->objectClassDescByName("PilgrimObject"))
        myLists.push_back(new OxReflectedPilgrimObjectList(connection, regions, name));
    myLists.push_back(new OxReflectedEmitterSystemList(connection, true, regions, name));
    myLists.push_back(new OxReflectedRadioReceiverList(connection, regions, name));
    myLists.push_back(new OxReflectedRadioTransmitterList(connection, regions, name));
    myLists.push_back(new OxReflectedIffList(connection, regions, name));
    myLists.push_back(new OxReflectedEnvironmentProcessList(connection, regions, name));
    myLists.push_back(new OxReflectedGriddedDataList(connection, regions, name));
    myLists.push_back(new OxReflectedActiveSonarList(connection, regions, name));
    myLists.push_back(new OxReflectedPropulsionNoiseList(connection, regions, name));
    myLists.push_back(new OxReflectedAdditionalPassiveActivitiesList(connection, regions, name));
    myLists.push_back(new OxReflectedLinearObjectList(connection, regions, name));
}

OxTrawlLists::~OxTrawlLists() {
    // The vector is walked front to back, so lists are deleted in the order they were pushed.
    for (OxReflectedObjectList* list : myLists) delete list;
}
