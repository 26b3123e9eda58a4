// SPDX-License-Identifier: MIT
#include "connCore.h"

#include <tsHLA/classDescRegistry.h>
#include <tsHLA/ddmRegion.h>

#include <ts/notify.h>

#include <sstream>

namespace {
std::vector<std::string> namesIn(const std::wstring& list, const std::vector<OxFomModel::Member>& members) {
    std::vector<std::string> names;
    // An empty list means every member, in the model's order.
    if (list.empty()) {
        for (const auto& m : members) names.push_back(m.name);
        return names;
    }
    std::string narrow;
    // Non-ASCII characters become '?'. The items are split on commas and trimmed of spaces, and
    // blank items are skipped, so L" a, b ,,c" gives "a", "b", "c". The names are not checked
    // against the members.
    for (wchar_t c : list) narrow += c < 128 ? char(c) : '?';
    std::istringstream in(narrow);
    std::string item;
    while (std::getline(in, item, ',')) {
        std::size_t b = item.find_first_not_of(' '), e = item.find_last_not_of(' ');
        if (b != std::string::npos) names.push_back(item.substr(b, e - b + 1));
    }
    return names;
}

// A null region gets the key -1.
int regionKey(const boost::shared_ptr<OxDDMRegion>& region) { return region ? region->key() : -1; }

// A class of our FOM that the federation's modules lack has no handle: the
// RTI would only say "invalid handle", so the refusal names the class.
bool presentToPublish(bool inFederation, const std::string& cls) {
    if (!inFederation) OxWarn->printf("Cannot publish %s: the federation lacks this class\n", cls.c_str());
    return inFederation;
}

// Only a std::exception is turned into a warning and a false result. Anything else still
// propagates.
template <typename F> bool attempt(const char* what, const std::string& cls, F work) {
    try {
        work();
        return true;
    } catch (const std::exception& e) {
        OxWarn->printf("Cannot %s %s: %s\n", what, cls.c_str(), e.what());
        return false;
    }
}
}  // namespace

OxObjClassDesc::OxObjClassDesc(OxExerciseConn* conn, int index) : myConn(conn), myIndex(index) {}
OxObjClassDesc::~OxObjClassDesc() = default;

OxHlaFlavour::ObjectClassHandle OxObjClassDesc::handle() const {
    // Handles and names are looked up through the core on each call. The descriptor keeps only its
    // model index.
    return OxHlaConnCore::of(*myConn).anyLink()->objectClassHandle(myIndex);
}
const std::string& OxObjClassDesc::name() const { return OxHlaConnCore::of(*myConn).model().objectClasses()[myIndex].name; }
const std::string& OxObjClassDesc::qualifiedName() const {
    return OxHlaConnCore::of(*myConn).model().objectClasses()[myIndex].qualifiedName;
}
bool OxObjClassDesc::isDescendantOf(OxHlaFlavour::ObjectClassHandle ancestor) const {
    // A handle that the link does not know gives a negative index and therefore false.
    int other = OxHlaConnCore::of(*myConn).anyLink()->objectClassIndex(ancestor);
    return other >= 0 && OxHlaConnCore::of(*myConn).model().objectIsDescendant(myIndex, other);
}
std::vector<std::string> OxObjClassDesc::attributeNames() const {
    return namesIn(std::wstring(), OxHlaConnCore::of(*myConn).model().allObjectMembers(myIndex));
}
bool OxObjClassDesc::inFederation() const {
    OxFlavourLink* link = OxHlaConnCore::of(*myConn).anyLink();
    // The class counts as present only if its handle maps back to this index, and it is absent
    // when there is no link.
    return link && link->objectClassIndex(link->objectClassHandle(myIndex)) == myIndex;
}

bool OxObjClassDesc::subscribe(const std::wstring& attributes, boost::shared_ptr<OxDDMRegion> region) {
    OxHlaConnCore& core = OxHlaConnCore::of(*myConn);
    OxFlavourLink* link = core.link();
    if (!link || !inFederation()) return false;
    OxSubscriptionTree::Subscription subscription;
    // An empty attribute list subscribes every member of the class, its inherited ones included.
    subscription.members = namesIn(attributes, core.model().allObjectMembers(myIndex));
    subscription.passive = core.passive();
    subscription.region = regionKey(region);
    // The attempt always runs. A failed resubscription still leaves an earlier subscription
    // counted, so the result can be true after a warning.
    mySubscribed = attempt("subscribe to", qualifiedName(),
                           [&] { core.objectSubscriptions()->subscribe(myIndex, subscription); }) ||
                   mySubscribed;
    return mySubscribed;
}

void OxObjClassDesc::unsubscribe() {
    OxHlaConnCore& core = OxHlaConnCore::of(*myConn);
    // The flag is cleared even when there is no link to tell.
    if (mySubscribed && core.link()) core.objectSubscriptions()->unsubscribe(myIndex);
    mySubscribed = false;
}

bool OxObjClassDesc::publish() {
    OxHlaConnCore& core = OxHlaConnCore::of(*myConn);
    OxFlavourLink* link = core.link();
    if (!link) return false;
    // A class already published returns true without checking the federation again.
    if (myPublished) return true;
    if (!presentToPublish(inFederation(), qualifiedName())) return false;
    // The class publishes all its attributes, whatever it subscribed.
    std::vector<std::string> names = attributeNames();
    myPublished = attempt("publish", qualifiedName(), [&] { link->publishObjectClass(myIndex, names); });
    // Each ancestor too, with the attributes it has: an RTI node tells a
    // federate in another process of a subscription only when it publishes
    // the class subscribed, and a federate that subscribes a superclass
    // (Platform, BaseEntity) would otherwise never discover our objects.
    const OxFomModel& model = core.model();
    // The loop climbs the parent chain until it reaches a class with no parent. It does nothing if
    // the class itself failed to publish.
    for (int up = model.objectClasses()[myIndex].parent; myPublished && up >= 0; up = model.objectClasses()[up].parent) {
        // Each ancestor publishes only the members that it has itself, with its own inherited
        // ones.
        std::vector<std::string> inherited = namesIn(std::wstring(), model.allObjectMembers(up));
        try {
            link->publishObjectClass(up, inherited);
        } catch (...) {
            // the class itself is published; an ancestor refused only hides us from its subscribers
        }
    }
    return myPublished;
}

void OxObjClassDesc::unpublish() {
    OxFlavourLink* link = OxHlaConnCore::of(*myConn).link();
    if (myPublished && link) {
        try {
            link->unpublishObjectClass(myIndex);
        } catch (...) {
            // nothing to undo: the class counts as unpublished either way
        }
    }
    // The flag is cleared even with no link or when the RTI refuses.
    myPublished = false;
}

OxInterClassDesc::OxInterClassDesc(OxExerciseConn* conn, int index) : myConn(conn), myIndex(index) {}
OxInterClassDesc::~OxInterClassDesc() = default;

OxHlaFlavour::InteractionClassHandle OxInterClassDesc::handle() const {
    return OxHlaConnCore::of(*myConn).anyLink()->interactionClassHandle(myIndex);
}
const std::string& OxInterClassDesc::name() const {
    return OxHlaConnCore::of(*myConn).model().interactionClasses()[myIndex].name;
}
const std::string& OxInterClassDesc::qualifiedName() const {
    return OxHlaConnCore::of(*myConn).model().interactionClasses()[myIndex].qualifiedName;
}
bool OxInterClassDesc::isDescendantOf(OxHlaFlavour::InteractionClassHandle ancestor) const {
    int other = OxHlaConnCore::of(*myConn).anyLink()->interactionClassIndex(ancestor);
    return other >= 0 && OxHlaConnCore::of(*myConn).model().interactionIsDescendant(myIndex, other);
}
std::vector<std::string> OxInterClassDesc::parameterNames() const {
    return namesIn(std::wstring(), OxHlaConnCore::of(*myConn).model().allInteractionMembers(myIndex));
}
bool OxInterClassDesc::inFederation() const {
    OxFlavourLink* link = OxHlaConnCore::of(*myConn).anyLink();
    return link && link->interactionClassIndex(link->interactionClassHandle(myIndex)) == myIndex;
}

// The attribute list is ignored: an interaction class is subscribed whole.
bool OxInterClassDesc::subscribe(const std::wstring&, boost::shared_ptr<OxDDMRegion> region) {
    OxHlaConnCore& core = OxHlaConnCore::of(*myConn);
    OxFlavourLink* link = core.link();
    if (!link || !inFederation()) return false;
    OxSubscriptionTree::Subscription subscription;
    subscription.passive = core.passive();
    subscription.region = regionKey(region);
    mySubscribed = attempt("subscribe to", qualifiedName(),
                           [&] { core.interactionSubscriptions()->subscribe(myIndex, subscription); }) ||
                   mySubscribed;
    return mySubscribed;
}

void OxInterClassDesc::unsubscribe() {
    OxHlaConnCore& core = OxHlaConnCore::of(*myConn);
    if (mySubscribed && core.link()) core.interactionSubscriptions()->unsubscribe(myIndex);
    mySubscribed = false;
}

// The core keeps whether the class is published: a first send publishes it too.
bool OxInterClassDesc::publish() {
    OxHlaConnCore& core = OxHlaConnCore::of(*myConn);
    if (!core.link()) return false;
    // Whether the class is published lives in the core's sender, so a class that a send already
    // published is not published twice.
    if (core.sender().published(myIndex)) return true;
    if (!presentToPublish(inFederation(), qualifiedName())) return false;
    return attempt("publish", qualifiedName(), [&] { core.sender().publish(myIndex); });
}

void OxInterClassDesc::unpublish() {
    OxHlaConnCore& core = OxHlaConnCore::of(*myConn);
    // Without a link nothing is unpublished and the sender's state stays as it is.
    if (!core.sender().published(myIndex) || !core.link()) return;
    try {
        core.sender().unpublish(myIndex);
    } catch (...) {
        // nothing to undo: the class counts as unpublished either way
    }
}

// Each model class gets one descriptor at the same position as its model index. That lets the name
// and handle lookups index the vectors directly. The owning vectors keep the descriptors alive,
// and the Desc vectors hand out raw pointers to them.
OxClassDescRegistry::OxClassDescRegistry(OxExerciseConn* conn) : myConn(conn) {
    const OxFomModel& model = OxHlaConnCore::of(*conn).model();
    for (std::size_t i = 0; i < model.objectClasses().size(); ++i) {
        myOwnedObjects.emplace_back(new OxObjClassDesc(conn, int(i)));
        myObjectDescs.push_back(myOwnedObjects.back().get());
    }
    for (std::size_t i = 0; i < model.interactionClasses().size(); ++i) {
        myOwnedInteractions.emplace_back(new OxInterClassDesc(conn, int(i)));
        myInteractionDescs.push_back(myOwnedInteractions.back().get());
    }
}

OxClassDescRegistry::~OxClassDescRegistry() = default;

OxObjClassDesc* OxClassDescRegistry::objectRootDesc() const {
    for (OxObjClassDesc* desc : myObjectDescs)
        if (OxHlaConnCore::of(*myConn).model().objectClasses()[desc->index()].parent < 0) return desc;
    return nullptr;
}

OxObjClassDesc* OxClassDescRegistry::momObjectDesc() const {
    // The IEEE 1516 MOM name is tried first, then the HLA 1.3 name.
    OxObjClassDesc* found = objectClassDescByName("HLAmanager");
    return found ? found : objectClassDescByName("Manager");
}

OxInterClassDesc* OxClassDescRegistry::interactionRootDesc() const {
    for (OxInterClassDesc* desc : myInteractionDescs)
        if (OxHlaConnCore::of(*myConn).model().interactionClasses()[desc->index()].parent < 0) return desc;
    return nullptr;
}

OxInterClassDesc* OxClassDescRegistry::momInteractionDesc() const {
    OxInterClassDesc* found = interactionClassDescByName("HLAmanager");
    return found ? found : interactionClassDescByName("Manager");
}

OxObjClassDesc* OxClassDescRegistry::objectClassDescByName(const std::string& name) const {
    int index = OxHlaConnCore::of(*myConn).model().objectClassIndex(name);
    // An unknown name gives a negative index and a null result.
    return index < 0 ? nullptr : myObjectDescs[index];
}

OxInterClassDesc* OxClassDescRegistry::interactionClassDescByName(const std::string& name) const {
    int index = OxHlaConnCore::of(*myConn).model().interactionClassIndex(name);
    return index < 0 ? nullptr : myInteractionDescs[index];
}

OxObjClassDesc* OxClassDescRegistry::objectClassDesc(OxHlaFlavour::ObjectClassHandle handle) const {
    OxFlavourLink* link = OxHlaConnCore::of(*myConn).anyLink();
    // Without any link a handle cannot be resolved, so the result is null.
    int index = link ? link->objectClassIndex(handle) : -1;
    return index < 0 ? nullptr : myObjectDescs[index];
}

OxInterClassDesc* OxClassDescRegistry::interactionClassDesc(OxHlaFlavour::InteractionClassHandle handle) const {
    OxFlavourLink* link = OxHlaConnCore::of(*myConn).anyLink();
    int index = link ? link->interactionClassIndex(handle) : -1;
    return index < 0 ? nullptr : myInteractionDescs[index];
}
