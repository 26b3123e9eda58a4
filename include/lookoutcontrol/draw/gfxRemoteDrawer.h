// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_GFXREMOTEDRAWER_H
#define LOOKOUTCONTROL_GFXREMOTEDRAWER_H

#include <lookoutcontrol/customRemoteControlSender.h>
#include <lookoutcontrol/draw/gfxDrawControlPdu.h>
#include <lookoutcontrol/draw/gfxObject.h>

#include <ts/entityIdentifier.h>
#ifdef OX_TS_NET_FLAVOUR_DIS
#include <tsDIS/inet.h>
#endif

#include <cstdint>
#include <map>

class OxExerciseConn;
class OxGfxAttributeGroupObject;
class OxGfxAttributeGroupTemplateObject;

// Draws into a viewer: keeps drawing objects by identifier, owns them,
// refreshes and sends their records, and sends the commands that show,
// hide, layer and remove them. It only sends. Every record goes out
// stamped with the drawer's sender identifier, which stays in the record;
// the record's viewer identifier is left as the record was built.
//
// Sending uses the connection when there is one, else the custom sender;
// with neither, sending throws. A record the connection refuses (one past
// the largest datagram, a federation gone) throws an OxException too, and
// leaves the drawer as before that record. Misuse (a null object, an
// unknown identifier where an object is needed) throws an OxException.
class OxLookoutRemoteDrawer {
public:
    // The identifier records could be addressed to when meant for every viewer.
    static const OxEntityIdentifier SEND_TO_ALL;

    // Sends on the caller's connection (not owned, not null); the sender
    // identifier is its simulation address with entity 0.
    OxLookoutRemoteDrawer(OxExerciseConn* connection, const OxEntityIdentifier& viewerId, unsigned int firstId);
    // Sends through the application's sender (not owned), as senderId.
    OxLookoutRemoteDrawer(OxCustomRemoteControlSender* sender, const OxEntityIdentifier& senderId,
                          const OxEntityIdentifier& viewerId, unsigned int firstId);
#ifdef OX_TS_NET_FLAVOUR_DIS
    // Create and own a DIS connection from the leading arguments; the sender
    // identifier is (site, application, 0). The HLA build has no such
    // constructors: an HLA program joins its federation itself and hands
    // the connection to the first constructor.
    OxLookoutRemoteDrawer(int first, int second, int siteId, int applicationId, const OxEntityIdentifier& viewerId,
                          unsigned int firstId);
    OxLookoutRemoteDrawer(int first, const OxInetAddr& address, int second, int siteId, int applicationId,
                          const OxEntityIdentifier& viewerId, unsigned int firstId);
    OxLookoutRemoteDrawer(OxInetSocket* socket, int second, int siteId, int applicationId,
                          const OxEntityIdentifier& viewerId, unsigned int firstId);
#endif
    // The drawer owns its objects and maybe its connection: no copies.
    OxLookoutRemoteDrawer(const OxLookoutRemoteDrawer&) = delete;
    OxLookoutRemoteDrawer& operator=(const OxLookoutRemoteDrawer&) = delete;
    // Sends a remove command for every object still registered, in
    // ascending identifier order, and deletes it, whatever the sends do.
    virtual ~OxLookoutRemoteDrawer();

    // The next identifier to hand out (wraps after 4294967295).
    virtual unsigned int nextId();
    // Takes the object over under its id() and sends its record. Another
    // object registered before under that identifier leaves the registry
    // and is the caller's again (the warning stream says so). The registered
    // object added again is sent again and stays the drawer's, under its
    // id() when that has changed since. A group template's attribute
    // templates follow its record, in creation order, unregistered. An
    // attribute template is refused: its group template owns it.
    //
    // A refused add (the object has no record, its record or one of a group
    // template's attribute templates is refused, or a send throws) throws
    // and leaves the registry as it was before the call, so the caller owns
    // exactly what it owned before:
    // - an object that was not registered is the caller's to delete;
    // - the registered object added again stays registered, under the
    //   identifier it had, and the drawer deletes it: the caller must not;
    // - an object registered under the identifier a new object asked for
    //   stays registered, and the new object is the caller's.
    // A group template whose own record went out is also withdrawn from the
    // viewer, which then has nothing under that identifier until the
    // registered object's next update. An attribute group whose record went
    // out is not refused: it is taken over even when some of its values
    // were not sent; those stay dirty for the next update, and the warning
    // stream says so.
    virtual void add(OxGfxObject* object);
    virtual void addToLayer(unsigned int objectId, unsigned int layerId);
    // Sends the remove command and hands the object back to the caller;
    // null (and nothing sent) when none is registered under id. When the
    // send throws, the object stays registered. Before a group template's
    // own command, whatever is registered under one of its attribute
    // identifiers is removed too and is the caller's again, as with add.
    virtual OxGfxObject* remove(unsigned int id);
    virtual void removeFromLayer(unsigned int objectId, unsigned int layerId);
    virtual OxGfxObject* lookup(unsigned int id);
    virtual void update(unsigned int id);
    virtual void show(unsigned int id);
    // The group's attribute commands; groupId must name a registered
    // attribute group or group template.
    virtual void showAttribute(unsigned int groupId, unsigned int attributeId);
    virtual void hide(unsigned int id);
    virtual void hideAttribute(unsigned int groupId, unsigned int attributeId);
    virtual void sendDrawControlPdu(OxLookoutDrawControlPdu& record);
    // Refreshes the object's record and sends it; the object need not be
    // registered. An attribute group's values changed since the last send
    // follow, in ascending attribute identifier. A value that is not sent
    // stays dirty; the others still go, and then the first failure is
    // thrown.
    virtual void update(OxGfxObject* object);

protected:
    OxExerciseConn* myConnection = nullptr;
    OxCustomRemoteControlSender* myCustomSender = nullptr;
    uint32_t myNextId;
    std::map<uint32_t, OxGfxObject*> myObjects;
    bool myOwnsConnection = false;
    OxEntityIdentifier myViewerId;
    OxEntityIdentifier mySenderId;

private:
#ifdef OX_TS_NET_FLAVOUR_DIS
    void adoptConnection(OxExerciseConn* created);
#endif
    void sendCommand(OxViewerCommand type, unsigned int objectId, unsigned int layerId);
    // The group's values changed since the last send, each made clean once sent.
    void sendChangedValues(OxGfxAttributeGroupObject& group);
    // Tells the viewer to drop what it has under id, saying on the warning
    // stream when even that cannot be sent.
    void withdraw(unsigned int id);
    OxGfxObject* removeGroupTemplate(unsigned int id, OxGfxAttributeGroupTemplateObject* groupTemplate);

    // Set by the destructor: what a group template's removal takes with it
    // is deleted then, as everything else still registered.
    bool myClosing = false;
    // Set by update(OxGfxObject*) once the object's own record went out:
    // add keeps an object the viewer has.
    bool myRecordSent = false;
};

#endif
