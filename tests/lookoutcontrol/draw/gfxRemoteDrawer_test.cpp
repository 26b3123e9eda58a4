// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/records/gfxCommandPdu.h>
#include <lookoutcontrol/draw/objects/gfxDrawLayerObj.h>
#include <lookoutcontrol/draw/objects/gfxText2DObj.h>
#include <lookoutcontrol/draw/objects/gfxText3DObj.h>
#include <lookoutcontrol/draw/gfxRemoteDrawer.h>

#include <ts/exception.h>
#include <tsDIS/exerciseConn.h>

#include "drawerSupport.h"
#include "gfxTestSupport.h"
#include "loopback.h"
#include "recordingSender.h"

#include <gtest/gtest.h>


#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace {

// The unqualified commandImage image is given this drawer's sender identifier by stamped, so it
// matches what the drawer really sends. The qualified call picks the three-argument overload, not
// this one.
Bytes commandImage(int type, uint32_t object, uint32_t layer, const OxEntityIdentifier& sender) {
    return stamped(::commandImage(type, object, layer), sender);
}

Bytes layerImage(uint32_t id, const char* name, const OxEntityIdentifier& sender) {
    return stamped(::layerImage(id, name), sender);
}

// The records are compared as hex strings, so a failed vector comparison prints readable byte
// dumps record by record.
std::vector<std::string> hexAll(const std::vector<Bytes>& records) {
    std::vector<std::string> texts;
    for (const Bytes& r : records) texts.push_back(hex(r));
    return texts;
}

// The exception a call throws; fails the test when it throws none.
OxException thrownBy(const std::function<void()>& call) {
    // Only OxException is caught. Any other exception leaves this function and fails the test on
    // its own.
    try {
        call();
    } catch (const OxException& thrown) {
        return thrown;
    }
    ADD_FAILURE() << "no OxException";
    return OxException("", "", "", 0, nullptr);
}

// The function name is the full pretty signature, and the file is the bare source name with no
// directory.
void expectException(const OxException& thrown, const char* message, const char* function) {
    EXPECT_STREQ(thrown.what(), message);
    EXPECT_STREQ(thrown.function(), function);
    EXPECT_STREQ(thrown.file(), "gfxRemoteDrawer.cpp");
    EXPECT_GT(thrown.line(), 0);
}

// The sender identifier is stamped into every record. The viewer identifier goes to the
// constructor, but add never writes it into the record (see below).
const OxEntityIdentifier theSender(5, 6, 7);
const OxEntityIdentifier theViewer(1, 2, 3);

// nextId returns the counter, then steps it. Unsigned arithmetic carries 4294967295 over to 0 and
// then 1.
TEST(GfxRemoteDrawer, NextIdCountsAndWraps) {
    struct Case { unsigned int first; unsigned int ids[3]; };
    const Case cases[] = {{100, {100, 101, 102}}, {4294967295u, {4294967295u, 0, 1}}, {0, {0, 1, 2}}};
    for (const Case& c : cases) {
        FailableSender sender;
        OxLookoutRemoteDrawer drawer(&sender, theSender, theViewer, c.first);
        for (unsigned int id : c.ids) EXPECT_EQ(drawer.nextId(), id);
    }
}

// These are compile-time traits. SEND_TO_ALL is the null entity identifier.
TEST(GfxRemoteDrawer, NotCopyable) {
    EXPECT_FALSE(std::is_copy_constructible<OxLookoutRemoteDrawer>::value);
    EXPECT_FALSE(std::is_copy_assignable<OxLookoutRemoteDrawer>::value);
    EXPECT_EQ(OxLookoutRemoteDrawer::SEND_TO_ALL, OxEntityIdentifier::nullId());
}

// The sender identifier is stamped and stays; the viewer identifier is the
// record's own.
TEST(GfxRemoteDrawer, AddSendsTheRecordStampedWithTheSender) {
    FailableSender sender;
    OxLookoutRemoteDrawer drawer(&sender, theSender, theViewer, 1);
    // The layer is not deleted here: once add succeeds it belongs to the drawer.
    auto* layer = new OxGfxDrawLayerObject(7, "roads");
    drawer.add(layer);
    EXPECT_EQ(drawer.lookup(7), layer);
    EXPECT_EQ(hexAll(sender.sent), hexAll({layerImage(7, "roads", theSender)}));
    EXPECT_EQ(layer->pdu()->senderId(), theSender);
    EXPECT_EQ(layer->pdu()->viewerId(), OxEntityIdentifier::nullId());
}

// add and update both send the full layer record. show sends 2513, hide 2512, addToLayer 2514,
// removeFromLayer 2515 and remove 2511. addToLayer(5, 7) puts 5 in the object field and 7 in the
// layer field.
TEST(GfxRemoteDrawer, SendSequence) {
    FailableSender sender;
    OxLookoutRemoteDrawer drawer(&sender, theSender, theViewer, 1);
    auto* layer = new OxGfxDrawLayerObject(7, "roads");
    drawer.add(layer);
    drawer.update(7);
    drawer.show(7);
    drawer.hide(7);
    drawer.addToLayer(5, 7);
    drawer.removeFromLayer(5, 7);
    drawer.show(99);  // nothing registered under 99: sent all the same
    // remove gives the object back to the caller, hence the delete at the end. The second remove
    // finds nothing, returns null and sends nothing: nine calls give eight records.
    EXPECT_EQ(drawer.remove(7), layer);
    EXPECT_EQ(drawer.remove(7), nullptr);
    EXPECT_EQ(drawer.lookup(7), nullptr);
    const std::vector<Bytes> expected = {
        layerImage(7, "roads", theSender),
        layerImage(7, "roads", theSender),
        commandImage(2513, 7, 0, theSender),
        commandImage(2512, 7, 0, theSender),
        commandImage(2514, 5, 7, theSender),
        commandImage(2515, 5, 7, theSender),
        commandImage(2513, 99, 0, theSender),
        commandImage(2511, 7, 0, theSender),
    };
    EXPECT_EQ(hexAll(sender.sent), hexAll(expected));
    delete layer;
}

// The command code depends on the type of the record registered under the group identifier: 2516
// and 2518 for a group, 2517 and 2519 for a group template. The attribute goes in the object field
// and the group in the layer field.
TEST(GfxRemoteDrawer, AttributeCommandsFollowTheGroupKind) {
    FailableSender sender;
    OxLookoutRemoteDrawer drawer(&sender, theSender, theViewer, 1);
    // Stand-ins: what counts is the type of the registered record.
    auto* group = new OxGfxDrawLayerObject(10, "");
    group->pdu()->setType(OxNetU32(OxGfxAttributeGroup));
    auto* groupTemplate = new OxGfxDrawLayerObject(11, "");
    groupTemplate->pdu()->setType(OxNetU32(OxGfxAttributeGroupTemplate));
    drawer.add(group);
    drawer.add(groupTemplate);
    // This drops the two layer records sent by add, so only the attribute commands are compared.
    sender.sent.clear();
    drawer.showAttribute(10, 3);
    drawer.showAttribute(11, 3);
    drawer.hideAttribute(10, 4);
    drawer.hideAttribute(11, 4);
    const std::vector<Bytes> expected = {
        commandImage(2516, 3, 10, theSender),
        commandImage(2517, 3, 11, theSender),
        commandImage(2518, 4, 10, theSender),
        commandImage(2519, 4, 11, theSender),
    };
    EXPECT_EQ(hexAll(sender.sent), hexAll(expected));

    sender.sent.clear();
    // An unregistered group identifier throws before anything is sent.
    expectException(thrownBy([&] { drawer.showAttribute(12, 3); }), "OxException: gfx object not found",
                    "virtual void OxLookoutRemoteDrawer::showAttribute(unsigned int, unsigned int)");
    expectException(thrownBy([&] { drawer.hideAttribute(12, 3); }), "OxException: gfx object not found",
                    "virtual void OxLookoutRemoteDrawer::hideAttribute(unsigned int, unsigned int)");
    EXPECT_TRUE(sender.sent.empty());
    EXPECT_EQ(drawer.lookup(12), nullptr);
}

// Updating by identifier needs a registered object. Without one it throws and sends nothing.
TEST(GfxRemoteDrawer, UpdateOfAnUnknownIdentifierThrows) {
    FailableSender sender;
    OxLookoutRemoteDrawer drawer(&sender, theSender, theViewer, 1);
    expectException(thrownBy([&] { drawer.update(42u); }), "OxException: gfx object not found",
                    "virtual void OxLookoutRemoteDrawer::update(unsigned int)");
    EXPECT_TRUE(sender.sent.empty());
    EXPECT_EQ(drawer.lookup(42), nullptr);
}

// A null object is refused before any stamping or sending.
TEST(GfxRemoteDrawer, NullObjectsAreRefused) {
    FailableSender sender;
    OxLookoutRemoteDrawer drawer(&sender, theSender, theViewer, 1);
    expectException(thrownBy([&] { drawer.add(nullptr); }), "OxException: Null gfx object",
                    "virtual void OxLookoutRemoteDrawer::add(OxGfxObject*)");
    expectException(thrownBy([&] { drawer.update(static_cast<OxGfxObject*>(nullptr)); }),
                    "OxException: Null gfx object", "virtual void OxLookoutRemoteDrawer::update(OxGfxObject*)");
    EXPECT_TRUE(sender.sent.empty());
}

// This constructor takes a connection, a viewer identifier and a first identifier. A null
// connection throws from the constructor itself.
TEST(GfxRemoteDrawer, NullConnectionIsRefused) {
    expectException(thrownBy([] { OxLookoutRemoteDrawer drawer(static_cast<OxExerciseConn*>(nullptr), theViewer, 1); }),
                    "OxException: Null exercise connection",
                    "OxLookoutRemoteDrawer::OxLookoutRemoteDrawer(OxExerciseConn*, const OxEntityIdentifier&, "
                    "unsigned int)");
}

// Without connection and sender every send throws. A failed add leaves
// nothing registered: the object stays the caller's.
TEST(GfxRemoteDrawer, NoSendMechanism) {
    // With a null custom sender, add stamps the record and then throws from sendDrawControlPdu.
    // The object is therefore never registered, so the drawer neither deletes it nor sends its
    // removal, and `deleted` stays empty until the caller deletes it.
    std::vector<unsigned int> deleted;
    OutputCapture capture;
    auto* layer = new TrackedLayer(7, "roads", &deleted);
    {
        OxLookoutRemoteDrawer drawer(static_cast<OxCustomRemoteControlSender*>(nullptr), theSender, theViewer, 1);
        const char* signature = "virtual void OxLookoutRemoteDrawer::sendDrawControlPdu(OxLookoutDrawControlPdu&)";
        const char* message = "OxException: No send mechanism in LookoutRemoteDrawer";
        expectException(thrownBy([&] { drawer.add(layer); }), message, signature);
        EXPECT_EQ(drawer.lookup(7), nullptr);
        EXPECT_EQ(layer->pdu()->senderId(), theSender);  // stamped before the throw
        expectException(thrownBy([&] { drawer.show(7); }), message, signature);
        // The failed add registered nothing, so remove finds nothing and returns null.
        EXPECT_EQ(drawer.remove(7), nullptr);
    }
    EXPECT_TRUE(deleted.empty());
    delete layer;  // the caller's, and the drawer kept no hold on it
    EXPECT_EQ(deleted, (std::vector<unsigned int>{7}));
    // The drawer's end gives no warning about object 7, since it never held it.
    EXPECT_EQ(capture.warn.find("object 7"), std::string::npos) << capture.warn;
}

// A drawing object without a record.
class RecordlessObject : public OxGfxObject {
public:
    // The destructor records its identifier, so the test can see who deletes the object and how
    // often.
    RecordlessObject(unsigned int id, std::vector<unsigned int>* deleted) : OxGfxObject(id), myDeleted(deleted) {}
    ~RecordlessObject() override { myDeleted->push_back(id()); }
    // With no record to send, add throws OxException before any send (see
    // AFailedAddChangesNothing).
    OxLookoutDrawControlPdu* pdu() override { return nullptr; }
    void updatePdu() override {}
private:
    std::vector<unsigned int>* myDeleted;
};

// However add fails, the registry is as it was: an object that was not
// registered is the caller's (the drawer neither deletes it nor sends its
// removal); one that was, added again under its identifier or a new one,
// stays the drawer's, which removes and deletes it once.
TEST(GfxRemoteDrawer, AFailedAddChangesNothing) {
    // kept (7) and moved (8) are registered first. Every later add fails, and each check confirms
    // the registry did not change. At the drawer's end only kept and moved are removed and
    // deleted, and the caller deletes the other three itself.
    std::vector<unsigned int> deleted;
    FailableSender sender;
    OutputCapture capture;
    auto* fresh = new TrackedLayer(5, "new", &deleted);
    auto* replacement = new TrackedLayer(7, "b", &deleted);
    auto* recordless = new RecordlessObject(6, &deleted);
    TrackedLayer* moved = nullptr;
    {
        OxLookoutRemoteDrawer drawer(&sender, theSender, theViewer, 1);
        auto* kept = new TrackedLayer(7, "a", &deleted);
        moved = new TrackedLayer(8, "m", &deleted);
        drawer.add(kept);
        drawer.add(moved);
        EXPECT_THROW(drawer.add(recordless), OxException);
        EXPECT_EQ(drawer.lookup(6), nullptr);
        // From here on the sender throws std::runtime_error, and add lets it pass through
        // unchanged.
        sender.failing = true;
        EXPECT_THROW(drawer.add(fresh), std::runtime_error);
        EXPECT_EQ(drawer.lookup(5), nullptr);
        // A failed add under 7 does not displace kept. replacement stays the caller's.
        EXPECT_THROW(drawer.add(replacement), std::runtime_error);
        EXPECT_EQ(drawer.lookup(7), kept);
        EXPECT_THROW(drawer.add(kept), std::runtime_error);  // still the drawer's
        EXPECT_EQ(drawer.lookup(7), kept);
        // setId changes the object's own identifier, but the registry still keys it under 8.
        moved->setId(9);
        EXPECT_THROW(drawer.add(moved), std::runtime_error);
        EXPECT_EQ(drawer.lookup(8), moved);
        EXPECT_EQ(drawer.lookup(9), nullptr);
        // No failed add counts as a replacement, so no warning is written.
        EXPECT_EQ(capture.warn.find("replaced"), std::string::npos) << capture.warn;
        sender.failing = false;
        sender.sent.clear();
    }
    // Only what was registered is removed and deleted, once.
    EXPECT_EQ(hexAll(sender.sent), hexAll({commandImage(2511, 7, 0, theSender), commandImage(2511, 8, 0, theSender)}));
    EXPECT_EQ(deleted, (std::vector<unsigned int>{7, 9}));
    delete fresh;
    delete replacement;
    delete recordless;
    EXPECT_EQ(deleted, (std::vector<unsigned int>{7, 9, 5, 7, 6}));
}

// Even when every send throws, destruction still sends a removal for each registered object and
// deletes each one.
TEST(GfxRemoteDrawer, FailingSenderLeaksNothing) {
    std::vector<unsigned int> deleted;
    FailableSender sender;
    OutputCapture capture;
    {
        OxLookoutRemoteDrawer drawer(&sender, theSender, theViewer, 1);
        drawer.add(new TrackedLayer(3, "a", &deleted));
        drawer.add(new TrackedLayer(1, "b", &deleted));
        sender.failing = true;
        EXPECT_THROW(drawer.remove(3), std::runtime_error);
        // The failed remove keeps object 3 registered, so the drawer still owns it.
        EXPECT_NE(drawer.lookup(3), nullptr);
    }
    EXPECT_EQ(deleted, (std::vector<unsigned int>{1, 3}));
    // Both remove commands were attempted, in ascending order.
    ASSERT_EQ(sender.sent.size(), 5u);
    EXPECT_EQ(hex(sender.sent[3]), hex(commandImage(2511, 1, 0, theSender)));
    EXPECT_EQ(hex(sender.sent[4]), hex(commandImage(2511, 3, 0, theSender)));
}

// Removal and deletion at destruction run in ascending identifier order, 2, 4, 9, whatever the
// order of adding was.
TEST(GfxRemoteDrawer, DestructionRemovesInAscendingOrder) {
    std::vector<unsigned int> deleted;
    FailableSender sender;
    {
        OxLookoutRemoteDrawer drawer(&sender, theSender, theViewer, 1);
        for (unsigned int id : {4u, 2u, 9u}) drawer.add(new TrackedLayer(id, "x", &deleted));
        sender.sent.clear();
    }
    const std::vector<Bytes> expected = {
        commandImage(2511, 2, 0, theSender),
        commandImage(2511, 4, 0, theSender),
        commandImage(2511, 9, 0, theSender),
    };
    EXPECT_EQ(hexAll(sender.sent), hexAll(expected));
    EXPECT_EQ(deleted, (std::vector<unsigned int>{2, 4, 9}));
}

// A second object under a registered identifier takes its place; the first
// is the caller's again, with no remove command.
TEST(GfxRemoteDrawer, ReplacingAnIdentifier) {
    std::vector<unsigned int> deleted;
    FailableSender sender;
    OutputCapture capture;
    auto* first = new TrackedLayer(7, "a", &deleted);
    {
        // second takes over key 7 with a warning. first is sent no removal, is not deleted by the
        // drawer, and stays usable until the caller deletes it.
        OxLookoutRemoteDrawer drawer(&sender, theSender, theViewer, 1);
        auto* second = new TrackedLayer(7, "b", &deleted);
        drawer.add(first);
        drawer.add(second);
        EXPECT_EQ(drawer.lookup(7), second);
        EXPECT_EQ(hexAll(sender.sent), hexAll({layerImage(7, "a", theSender), layerImage(7, "b", theSender)}));
        EXPECT_NE(capture.warn.find("object 7 replaced"), std::string::npos) << capture.warn;
    }
    EXPECT_EQ(deleted, (std::vector<unsigned int>{7}));
    EXPECT_EQ(first->layerName(), OxString("a"));
    delete first;
}

// Adding the registered pointer again sends its record again, writes no warning and still leads to
// a single deletion.
TEST(GfxRemoteDrawer, AddingTheRegisteredObjectAgain) {
    std::vector<unsigned int> deleted;
    FailableSender sender;
    OutputCapture capture;
    {
        OxLookoutRemoteDrawer drawer(&sender, theSender, theViewer, 1);
        auto* layer = new TrackedLayer(7, "a", &deleted);
        drawer.add(layer);
        drawer.add(layer);
        EXPECT_EQ(drawer.lookup(7), layer);
        EXPECT_EQ(sender.sent.size(), 2u);  // the record is refreshed and sent as by any add
        EXPECT_EQ(capture.warn, "");
    }
    EXPECT_EQ(deleted, (std::vector<unsigned int>{7}));
}

// An object re-added after setId is kept under its new identifier only,
// so the drawer deletes it once.
TEST(GfxRemoteDrawer, ObjectReAddedUnderANewIdentifier) {
    std::vector<unsigned int> deleted;
    FailableSender sender;
    {
        OxLookoutRemoteDrawer drawer(&sender, theSender, theViewer, 1);
        auto* layer = new TrackedLayer(7, "a", &deleted);
        drawer.add(layer);
        layer->setId(8);
        drawer.add(layer);
        EXPECT_EQ(drawer.lookup(7), nullptr);
        EXPECT_EQ(drawer.lookup(8), layer);
        sender.sent.clear();
    }
    EXPECT_EQ(hexAll(sender.sent), hexAll({commandImage(2511, 8, 0, theSender)}));
    EXPECT_EQ(deleted, (std::vector<unsigned int>{8}));
}

// Every send goes through the one virtual operation.
TEST(GfxRemoteDrawer, SendsGoThroughSendDrawControlPdu) {
    CountingDrawer drawer(theSender, theViewer);
    auto* layer = new OxGfxDrawLayerObject(7, "a");
    drawer.add(layer);
    drawer.update(7);
    drawer.show(7);
    drawer.hide(7);
    drawer.addToLayer(7, 1);
    drawer.removeFromLayer(7, 1);
    drawer.remove(7);
    EXPECT_EQ(drawer.types, (std::vector<int>{2590, 2590, 2513, 2512, 2514, 2515, 2511}));
    delete layer;
}

// --- Over a real loopback exercise -----------------------------------------

TEST(GfxRemoteDrawerLoopback, RecordsReachAnotherConnection) {
    // The drawer uses the caller's connection. Records arrive stamped with that connection's
    // identifier (3, 9, 0), not theSender.
    LoopbackExercise exercise;
    ASSERT_TRUE(exercise.good());
    LoopbackReceiver& receiver = exercise.receiver;
    const OxEntityIdentifier sender(3, 9, 0);
    {
        OxLookoutRemoteDrawer drawer(&exercise.connection, theViewer, 1);
        auto* layer = new OxGfxDrawLayerObject(7, "roads");
        drawer.add(layer);
        drawer.update(7);
        drawer.show(7);
        drawer.hide(7);
        drawer.addToLayer(5, 7);
        drawer.removeFromLayer(5, 7);
        // The removed layer is the caller's again, so it is deleted here. grid stays registered
        // and is removed as the drawer ends.
        drawer.remove(7);
        delete layer;
        drawer.add(new OxGfxDrawLayerObject(2, "grid"));
    }
    const std::vector<Bytes> expected = {
        layerImage(7, "roads", sender),      layerImage(7, "roads", sender),
        commandImage(2513, 7, 0, sender),    commandImage(2512, 7, 0, sender),
        commandImage(2514, 5, 7, sender),    commandImage(2515, 5, 7, sender),
        commandImage(2511, 7, 0, sender),    layerImage(2, "grid", sender),
        commandImage(2511, 2, 0, sender),
    };
    receiver.waitFor(expected.size());
    EXPECT_EQ(hexAll(receiver.received), hexAll(expected));

    // The caller's connection outlives the drawer.
    OxGfxCommandPdu after;
    // The drawer's end must not close a connection it did not open.
    EXPECT_TRUE(exercise.connection.sendMessage(after));
    EXPECT_TRUE(receiver.waitFor(expected.size() + 1));
}

TEST(GfxRemoteDrawerLoopback, DrawerWithItsOwnConnection) {
    const int port = freeUdpPort();
    LoopbackReceiver receiver(port);
    ASSERT_EQ(receiver.status, OxExerciseConn::OxConnectionGood);
    const OxEntityIdentifier sender(4, 8, 0);
    {
        // The drawer opens its own connection on the given port. Its records carry the sender
        // identifier (4, 8, 0).
        OxLookoutRemoteDrawer drawer(port, 1, 4, 8, theViewer, 1);
        drawer.add(new OxGfxDrawLayerObject(2, "b"));
        drawer.add(new OxGfxDrawLayerObject(1, "a"));
    }
    // The two adds arrive in call order, and the removals at destruction arrive in ascending
    // identifier order.
    const std::vector<Bytes> expected = {
        layerImage(2, "b", sender),
        layerImage(1, "a", sender),
        commandImage(2511, 1, 0, sender),
        commandImage(2511, 2, 0, sender),
    };
    receiver.waitFor(expected.size());
    EXPECT_EQ(hexAll(receiver.received), hexAll(expected));
}

// A record the connection cannot put in one datagram goes nowhere, and the
// connection says so; the records after it go out as before.
TEST(GfxRemoteDrawerLoopback, ATextRecordPastTheLargestDatagramIsSaidAndCounted) {
    LoopbackExercise exercise;
    ASSERT_TRUE(exercise.good());
    LoopbackReceiver& receiver = exercise.receiver;
    // The fixed part of the record is measured with empty text, and the text is padded by the
    // rest, so the record has exactly the length asked for.
    const auto textRecord = [](unsigned int id, int length) {
        const int fixedPart = OxGfxText2DObject(id, "", OxGfxVector2D(0.5, 0.5), OxGfxColor::OxGfxRed, false)
                                  .pdu()
                                  ->length();
        return new OxGfxText2DObject(id, OxString(std::string(std::size_t(length - fixedPart), 'x')),
                                     OxGfxVector2D(0.5, 0.5), OxGfxColor::OxGfxRed, false);
    };
    // 65507 is the largest UDP payload over IPv4: 65535 less the 8-byte UDP header and the 20-byte
    // IP header.
    const int largestDatagram = 65507, largestRecord = 65535;
    OutputCapture capture;
    {
        OxLookoutRemoteDrawer drawer(&exercise.connection, theViewer, 1);
        drawer.add(textRecord(1, largestDatagram));
        ASSERT_TRUE(receiver.waitFor(1));
        EXPECT_EQ(receiver.received[0].size(), std::size_t(largestDatagram));
        EXPECT_EQ(exercise.connection.sendFailureCount(), 0);
        EXPECT_TRUE(capture.warn.empty()) << capture.warn;

        std::unique_ptr<OxGfxText2DObject> tooLarge(textRecord(2, largestRecord));
        ASSERT_EQ(tooLarge->pdu()->length(), largestRecord);
        // The 65535-byte record fails with EMSGSIZE. The connection counts the failure and warns,
        // and add throws OxException.
        EXPECT_THROW(drawer.add(tooLarge.get()), OxException);
        EXPECT_EQ(exercise.connection.sendFailureCount(), 1);
        const std::string said = "a PDU of 65535 bytes was not sent: " + std::string(std::strerror(EMSGSIZE));
        EXPECT_NE(capture.warn.find(said), std::string::npos) << capture.warn;
        // show is sent even though object 2 was never registered, and it still arrives, so the
        // connection keeps working after the failure.
        drawer.show(2);
        ASSERT_TRUE(receiver.waitFor(2));
        EXPECT_EQ(hex(receiver.received[1]), hex(commandImage(2513, 2, 0, OxEntityIdentifier(3, 9, 0))));
    }
}

// The text that gives a text record the length: 156 bytes and the text.
OxString textOfRecordLength(int length) { return OxString(std::string(std::size_t(length - 156), 't')); }

// A 3D text at a location whose record has the given length.
OxGfxText3DObject* text3D(unsigned int id, int length) {
    // The record's length is 156 bytes plus the text, per textOfRecordLength.
    return new OxGfxText3DObject(id, textOfRecordLength(length), OxGfx3DAttachPoint(OxVector64(1000, 2000, 3000)),
                                 OxVector64(0, 0, 1), OxGfxColor::OxGfxWhite, false);
}

// A record the connection refuses is not taken for sent: add and update
// throw and the registry stays as it was. The caller keeps what it gave
// that was not registered, so that no remove goes out later for an object
// the viewer never had; what was registered stays the drawer's.
TEST(GfxRemoteDrawerLoopback, ARefusedRecordLeavesTheDrawerAsItWas) {
    LoopbackExercise exercise;
    ASSERT_TRUE(exercise.good());
    LoopbackReceiver& receiver = exercise.receiver;
    const OxEntityIdentifier sender(3, 9, 0);
    // 65508 is one byte past the largest datagram that fits.
    const int pastTheLargestDatagram = 65508;
    std::vector<unsigned int> deleted;
    OutputCapture capture;
    std::unique_ptr<OxGfxText3DObject> fresh(text3D(2, pastTheLargestDatagram));
    std::unique_ptr<OxGfxText3DObject> displacing(text3D(1, pastTheLargestDatagram));
    // The record is refreshed first, so its length reflects the text before it is checked.
    fresh->updatePdu();
    ASSERT_EQ(fresh->pdu()->length(), pastTheLargestDatagram);
    {
        OxLookoutRemoteDrawer drawer(&exercise.connection, theViewer, 1);
        auto* kept = new TrackedLayer(1, "kept", &deleted);
        drawer.add(kept);
        OxGfxText3DObject* growing = text3D(3, 200);
        drawer.add(growing);

        // The connection's refusal becomes an OxException that gives the record's length. Object 2
        // stays unregistered and the caller's.
        expectException(thrownBy([&] { drawer.add(fresh.get()); }),
                        "OxException: Draw-control record of 65508 bytes refused by the exercise connection",
                        "virtual void OxLookoutRemoteDrawer::sendDrawControlPdu(OxLookoutDrawControlPdu&)");
        EXPECT_EQ(drawer.lookup(2), nullptr);
        EXPECT_THROW(drawer.add(displacing.get()), OxException);
        EXPECT_EQ(drawer.lookup(1), kept);
        // The text grows past the limit, so refreshing the record makes the next update fail while
        // the object stays registered.
        growing->setText(textOfRecordLength(pastTheLargestDatagram));
        EXPECT_THROW(drawer.update(3u), OxException);
        EXPECT_EQ(drawer.lookup(3), growing);
        // Added again, it stays registered: the drawer deletes it, not the caller.
        EXPECT_THROW(drawer.add(growing), OxException);
        EXPECT_EQ(drawer.lookup(3), growing);
        // The four refusals are fresh, displacing, the update of 3 and the second add of 3.
        EXPECT_EQ(exercise.connection.sendFailureCount(), 4);
        EXPECT_EQ(capture.warn.find("replaced"), std::string::npos) << capture.warn;
    }
    // Only kept reports its deletion. growing is deleted by the drawer as well, but it logs
    // nothing.
    EXPECT_EQ(deleted, (std::vector<unsigned int>{1}));
    // Sent after the drawer's end: once it is in, everything the drawer sent is.
    OxGfxCommandPdu marker;
    marker.setType(OxNetU32(OxGfxCommandShow));
    ASSERT_TRUE(exercise.connection.sendMessage(marker));
    // Loopback UDP from one socket keeps its order here, so once the marker arrives every earlier
    // record has arrived too.
    ASSERT_TRUE(receiver.waitFor(5));
    ASSERT_EQ(receiver.received.size(), 5u);
    EXPECT_EQ(hex(receiver.received[0]), hex(layerImage(1, "kept", sender)));
    EXPECT_EQ(receiver.received[1].size(), 200u);
    // 0x0A02 is 10 × 256 + 2 = 2562.
    EXPECT_EQ(slice(receiver.received[1], 44, 4), (Bytes{0, 0, 0x0a, 0x02}));  // 2562, a 3D text
    EXPECT_EQ(hex(receiver.received[2]), hex(commandImage(2511, 1, 0, sender)));
    EXPECT_EQ(hex(receiver.received[3]), hex(commandImage(2511, 3, 0, sender)));
    // 0x09D1 is 9 × 256 + 209 = 2513.
    EXPECT_EQ(slice(receiver.received[4], 44, 4), (Bytes{0, 0, 0x09, 0xd1}));  // the marker's 2513
}

}  // namespace
