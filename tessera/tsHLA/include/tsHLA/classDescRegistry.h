// SPDX-License-Identifier: MIT
#ifndef TSHLA_CLASSDESCREGISTRY_H
#define TSHLA_CLASSDESCREGISTRY_H

// Descriptions of the FOM's object and interaction classes of one
// connection, in FOM order, with the RTI handles of the flavour and the
// publication and subscription services.

#include <tsHLAflavour.h>

#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>
#include <vector>

class OxDDMRegion;
class OxExerciseConn;

class OxObjClassDesc {
public:
    OxObjClassDesc(OxExerciseConn* conn, int index);
    virtual ~OxObjClassDesc();

    OxHlaFlavour::ObjectClassHandle handle() const;
    const std::string& name() const;           // leaf name
    const std::string& qualifiedName() const;  // from the root
    // True for the class itself and every class below it.
    bool isDescendantOf(OxHlaFlavour::ObjectClassHandle ancestor) const;
    // The attributes of the class, its ancestors' included.
    std::vector<std::string> attributeNames() const;
    // False for a class of our FOM that the federation lacks: the management
    // classes of IEEE 1516-2010 when a federate of another interface created
    // the federation.
    bool inFederation() const;

    // Subscribes to the named attributes (comma separated; empty: all),
    // passively when the connection says so, through the region when one is
    // given. False when the RTI refused, or quietly when the federation
    // lacks the class. Subscribing again changes the set.
    bool subscribe(const std::wstring& attributes = std::wstring(),
                   boost::shared_ptr<OxDDMRegion> region = {});
    // Idempotent; never throws.
    void unsubscribe();
    bool subscribed() const { return mySubscribed; }
    bool publish();
    void unpublish();

    int index() const { return myIndex; }

private:
    OxExerciseConn* myConn;
    int myIndex;
    bool mySubscribed = false;
    bool myPublished = false;
};

class OxInterClassDesc {
public:
    OxInterClassDesc(OxExerciseConn* conn, int index);
    virtual ~OxInterClassDesc();

    OxHlaFlavour::InteractionClassHandle handle() const;
    const std::string& name() const;
    const std::string& qualifiedName() const;
    bool isDescendantOf(OxHlaFlavour::InteractionClassHandle ancestor) const;
    std::vector<std::string> parameterNames() const;
    bool inFederation() const;

    // Subscribes (passively when the connection says so; the text is
    // ignored: an interaction class is subscribed whole), through the
    // region when one is given. Quietly false when the federation lacks
    // the class.
    bool subscribe(const std::wstring& unused = std::wstring(), boost::shared_ptr<OxDDMRegion> region = {});
    void unsubscribe();
    bool subscribed() const { return mySubscribed; }
    bool publish();
    void unpublish();

    int index() const { return myIndex; }

private:
    OxExerciseConn* myConn;
    int myIndex;
    bool mySubscribed = false;
};

class OxClassDescRegistry {
public:
    explicit OxClassDescRegistry(OxExerciseConn* conn);
    ~OxClassDescRegistry();
    OxClassDescRegistry(const OxClassDescRegistry&) = delete;
    OxClassDescRegistry& operator=(const OxClassDescRegistry&) = delete;

    // In FOM order; the roots first. Null when the FOM has no such class.
    const std::vector<OxObjClassDesc*>& objectClassDescs() const { return myObjectDescs; }
    const std::vector<OxInterClassDesc*>& interactionClassDescs() const { return myInteractionDescs; }
    OxObjClassDesc* objectRootDesc() const;
    OxObjClassDesc* momObjectDesc() const;        // HLAmanager (Manager in HLA 1.3)
    OxInterClassDesc* interactionRootDesc() const;
    OxInterClassDesc* momInteractionDesc() const;

    // By qualified name or by a leaf name that only one class has.
    OxObjClassDesc* objectClassDescByName(const std::string& name) const;
    OxInterClassDesc* interactionClassDescByName(const std::string& name) const;
    OxObjClassDesc* objectClassDesc(OxHlaFlavour::ObjectClassHandle handle) const;
    OxInterClassDesc* interactionClassDesc(OxHlaFlavour::InteractionClassHandle handle) const;

private:
    std::vector<OxObjClassDesc*> myObjectDescs;
    std::vector<OxInterClassDesc*> myInteractionDescs;
    std::vector<std::unique_ptr<OxObjClassDesc>> myOwnedObjects;
    std::vector<std::unique_ptr<OxInterClassDesc>> myOwnedInteractions;
    OxExerciseConn* myConn;
};

#endif
