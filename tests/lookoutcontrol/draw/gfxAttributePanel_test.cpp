// SPDX-License-Identifier: MIT
// Attribute panels through the remote drawer: the wire sequence of a group
// template, its attribute templates, shown groups and their changed values.

#include <lookoutcontrol/draw/gfxRemoteDrawer.h>
#include <lookoutcontrol/draw/objects/gfxAttributeGroupObj.h>
#include <lookoutcontrol/draw/objects/gfxDrawLayerObj.h>
#include <lookoutcontrol/draw/records/gfxCommandPdu.h>

#include <ts/exception.h>
#include <tsDIS/exerciseConn.h>

#include "attributeImages.h"
#include "drawerSupport.h"
#include "loopback.h"
#include "recordingSender.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Template = OxGfxAttributeTemplateObject;

const OxEntityIdentifier theSender(5, 6, 7);
const OxEntityIdentifier theViewer(1, 2, 3);

std::vector<std::string> hexAll(const std::vector<Bytes>& records, const OxEntityIdentifier* sender = nullptr) {
    std::vector<std::string> texts;
    for (const Bytes& r : records) texts.push_back(hex(sender ? stamped(r, *sender) : r));
    return texts;
}

// The engine panel: attributes 1 (single value), 2 (value bar 0 to 100)
// and 4 (bitmap), made in that order.
OxGfxAttributeGroupTemplateObject* engineTemplate() {
    auto* engine = new OxGfxAttributeGroupTemplateObject(20, "engine");
    engine->createAttributeTemplate(1, "rpm", Template::OxGfxAttributeTypeSingleValue);
    engine->createAttributeTemplate(2, "fuel", 0, 100);
    engine->createAttributeTemplate(4, "icon", Template::OxGfxAttributeTypeBitmap);
    return engine;
}

std::vector<Bytes> engineTemplateImages() {
    Bytes fuel = attributeImage(2575, 2, 20, "fuel");
    putRange(fuel, 0, 100);
    return {attributeImage(2571, 20, 0, "engine"), attributeImage(2574, 1, 20, "rpm"), fuel,
            attributeImage(2577, 4, 20, "icon")};
}

OxGfxAttributeGroupObject* engineGroup(OxGfxAttributeGroupTemplateObject* engine, unsigned int id = 10) {
    return new OxGfxAttributeGroupObject(id, engine, OxGfx3DAttachPoint(OxEntityIdentifier(1, 2, 3)),
                                         OxVector64(0, 0, 5), OxGfxColor::OxGfxRed, true);
}

Bytes engineGroupImage(uint32_t id = 10) {
    Bytes bytes = attributeImage(2572, id, 20, "");
    bytes[38] = 0x04;
    bytes[48] = 2;
    bytes[52] = 255;
    bytes[55] = 255;
    putEntity(bytes, 56, 1, 2, 3);
    putF64(bytes, 144, 5);
    return bytes;
}

// The whole life of one panel, and what the viewer receives of it.
void drawPanel(OxLookoutRemoteDrawer& drawer) {
    OxGfxAttributeGroupTemplateObject* engine = engineTemplate();
    drawer.add(engine);
    OxGfxAttributeGroupObject* group = engineGroup(engine);
    drawer.add(group);
    group->setNumericAttributeValue(1, 41);
    group->setNumericAttributeValue(1, 42.5);  // only the last value goes
    group->setBmpAttributeValue(4, "warn.bmp");
    drawer.update(10);
    drawer.update(10);  // nothing changed
    group->setValueBarAttributeValue(2, 60);
    group->setGraphAttributeValueY(2, 9);  // a value bar sends no y
    drawer.update(group);
    drawer.showAttribute(10, 1);
    drawer.showAttribute(20, 1);
    drawer.hideAttribute(10, 4);
    drawer.hideAttribute(20, 4);
    drawer.update(20);  // the group template's record alone
    delete drawer.remove(10);
    delete drawer.remove(20);
}

std::vector<Bytes> panelImages() {
    std::vector<Bytes> images = engineTemplateImages();
    const std::vector<Bytes> rest = {
        engineGroupImage(),
        engineGroupImage(),
        updateImage(2581, 1, 10, 42.5, 0, ""),
        updateImage(2583, 4, 10, 0, 0, "warn.bmp"),
        engineGroupImage(),
        engineGroupImage(),
        updateImage(2581, 2, 10, 60, 0, ""),
        commandImage(2516, 1, 10),
        commandImage(2517, 1, 20),
        commandImage(2518, 4, 10),
        commandImage(2519, 4, 20),
        attributeImage(2571, 20, 0, "engine"),
        commandImage(2511, 10, 0),
        commandImage(2511, 20, 0),
    };
    images.insert(images.end(), rest.begin(), rest.end());
    return images;
}

TEST(GfxAttributePanel, WireSequenceThroughACustomSender) {
    RecordingSender sender;
    OxLookoutRemoteDrawer drawer(&sender, theSender, theViewer, 1);
    drawPanel(drawer);
    EXPECT_EQ(hexAll(sender.sent), hexAll(panelImages(), &theSender));
}

TEST(GfxAttributePanel, AttributeTemplatesAreSentButNotRegistered) {
    RecordingSender sender;
    OxLookoutRemoteDrawer drawer(&sender, theSender, theViewer, 1);
    OxGfxAttributeGroupTemplateObject* engine = engineTemplate();
    drawer.add(engine);
    EXPECT_EQ(hexAll(sender.sent), hexAll(engineTemplateImages(), &theSender));
    EXPECT_EQ(drawer.lookup(20), engine);
    for (unsigned int id : {1u, 2u, 4u}) EXPECT_EQ(drawer.lookup(id), nullptr) << id;
    sender.sent.clear();
    drawer.add(engineGroup(engine));  // a new group has no dirty value
    EXPECT_EQ(hexAll(sender.sent), hexAll({engineGroupImage()}, &theSender));
}

// Its group template owns it: a second owner would delete it twice.
TEST(GfxAttributePanel, AddingAnAttributeTemplateIsRefused) {
    RecordingSender sender;
    OxLookoutRemoteDrawer drawer(&sender, theSender, theViewer, 1);
    std::unique_ptr<OxGfxAttributeGroupTemplateObject> engine(engineTemplate());
    try {
        drawer.add(engine->attributeTemplate(1));
        ADD_FAILURE() << "no exception";
    } catch (const OxException& thrown) {
        EXPECT_STREQ(thrown.what(), "OxException: Attribute templates belong to their group template");
        EXPECT_STREQ(thrown.function(), "virtual void OxLookoutRemoteDrawer::add(OxGfxObject*)");
    }
    EXPECT_EQ(drawer.lookup(1), nullptr);
    EXPECT_TRUE(sender.sent.empty());
}

// A value whose send fails stays dirty and goes with the next update.
TEST(GfxAttributePanel, FailedValueSendIsRetried) {
    FailableSender sender;
    OxLookoutRemoteDrawer drawer(&sender, theSender, theViewer, 1);
    OxGfxAttributeGroupTemplateObject* engine = engineTemplate();
    drawer.add(engine);
    OxGfxAttributeGroupObject* group = engineGroup(engine);
    drawer.add(group);
    group->setNumericAttributeValue(1, 7);
    sender.failing = true;
    EXPECT_THROW(drawer.update(10), std::runtime_error);
    EXPECT_TRUE(group->attributeValueMap().at(1)->dirty());
    sender.failing = false;
    sender.sent.clear();
    drawer.update(10);
    EXPECT_EQ(hexAll(sender.sent), hexAll({engineGroupImage(), updateImage(2581, 1, 10, 7, 0, "")}, &theSender));
}

// Whatever the application registered under an attribute identifier goes
// with the group template and is handed back, not deleted: the application
// may still hold it, as one that took its identifiers from nextId() does.
TEST(GfxAttributePanel, RemovingAGroupTemplateHandsBackObjectsUnderItsAttributeIdentifiers) {
    std::vector<unsigned int> deleted;
    RecordingSender sender;
    OutputCapture capture;
    OxLookoutRemoteDrawer drawer(&sender, theSender, theViewer, 1);
    OxGfxAttributeGroupTemplateObject* engine = engineTemplate();
    drawer.add(engine);
    auto* four = new TrackedLayer(4, "four", &deleted);
    drawer.add(four);
    drawer.add(new TrackedLayer(5, "", &deleted));
    sender.sent.clear();
    EXPECT_EQ(drawer.remove(20), engine);
    EXPECT_EQ(hexAll(sender.sent), hexAll({commandImage(2511, 4, 0), commandImage(2511, 20, 0)}, &theSender));
    EXPECT_TRUE(deleted.empty());
    EXPECT_EQ(drawer.lookup(4), nullptr);
    EXPECT_NE(drawer.lookup(5), nullptr);
    EXPECT_NE(capture.warn.find("object 4 removed with group template 20; it is the caller's again"),
              std::string::npos)
        << capture.warn;
    // Still whole: the application can draw it again.
    sender.sent.clear();
    drawer.add(four);
    EXPECT_EQ(hexAll(sender.sent), hexAll({layerImage(4, "four")}, &theSender));
    delete engine;
}

// The drawer's destructor deletes what it holds, once, when a group
// template's removal takes another registered object with it.
TEST(GfxAttributePanel, DestroyingTheDrawerDeletesWhatAGroupTemplateTakes) {
    std::vector<unsigned int> deleted;
    RecordingSender sender;
    OutputCapture capture;
    {
        OxLookoutRemoteDrawer drawer(&sender, theSender, theViewer, 1);
        auto* panel = new OxGfxAttributeGroupTemplateObject(1, "panel");
        panel->createAttributeTemplate(2, "rpm", Template::OxGfxAttributeTypeSingleValue);
        drawer.add(panel);
        drawer.add(new TrackedLayer(2, "", &deleted));
        drawer.add(new TrackedLayer(3, "", &deleted));
        sender.sent.clear();
    }
    EXPECT_EQ(deleted, (std::vector<unsigned int>{2, 3}));
    EXPECT_EQ(hexAll(sender.sent),
              hexAll({commandImage(2511, 2, 0), commandImage(2511, 1, 0), commandImage(2511, 3, 0)}, &theSender));
    EXPECT_EQ(capture.warn.find("caller's again"), std::string::npos) << capture.warn;
}

// Group templates whose attribute identifiers name themselves or each
// other: every one is removed once, and the removal ends.
TEST(GfxAttributePanel, RemovingGroupTemplatesThatNameEachOther) {
    RecordingSender sender;
    OutputCapture capture;
    OxLookoutRemoteDrawer drawer(&sender, theSender, theViewer, 1);
    auto* self = new OxGfxAttributeGroupTemplateObject(1, "self");
    self->createAttributeTemplate(1, "me", Template::OxGfxAttributeTypeNoValue);
    auto* two = new OxGfxAttributeGroupTemplateObject(2, "two");
    two->createAttributeTemplate(3, "three", Template::OxGfxAttributeTypeNoValue);
    auto* three = new OxGfxAttributeGroupTemplateObject(3, "three");
    three->createAttributeTemplate(2, "two", Template::OxGfxAttributeTypeNoValue);
    for (OxGfxObject* object : {static_cast<OxGfxObject*>(self), static_cast<OxGfxObject*>(two),
                                static_cast<OxGfxObject*>(three)})
        drawer.add(object);
    sender.sent.clear();
    EXPECT_EQ(drawer.remove(1), self);
    EXPECT_EQ(drawer.remove(2), two);
    EXPECT_EQ(drawer.lookup(3), nullptr);  // went with two, handed back
    EXPECT_EQ(hexAll(sender.sent),
              hexAll({commandImage(2511, 1, 0), commandImage(2511, 3, 0), commandImage(2511, 2, 0)}, &theSender));
    delete self;
    delete two;
    delete three;
}

// A failed send leaves the group template registered and the drawer's.
TEST(GfxAttributePanel, FailedGroupTemplateRemovalKeepsIt) {
    FailableSender sender;
    OxLookoutRemoteDrawer drawer(&sender, theSender, theViewer, 1);
    OxGfxAttributeGroupTemplateObject* engine = engineTemplate();
    drawer.add(engine);
    sender.failing = true;
    EXPECT_THROW(drawer.remove(20), std::runtime_error);
    EXPECT_EQ(drawer.lookup(20), engine);
    sender.failing = false;
    sender.sent.clear();
    EXPECT_EQ(drawer.remove(20), engine);
    EXPECT_EQ(hexAll(sender.sent), hexAll({commandImage(2511, 20, 0)}, &theSender));
    delete engine;
}

// The drawer deletes what it holds in ascending identifier order, a
// template before or after its groups; nothing refers to a freed template.
TEST(GfxAttributePanel, DestroyingTheDrawerWithPanels) {
    for (unsigned int templateId : {5u, 50u}) {
        RecordingSender sender;
        {
            OxLookoutRemoteDrawer drawer(&sender, theSender, theViewer, 1);
            auto* panel = new OxGfxAttributeGroupTemplateObject(templateId, "panel");
            panel->createAttributeTemplate(1, "rpm", Template::OxGfxAttributeTypeSingleValue);
            drawer.add(panel);
            for (unsigned int id : {10u, 11u}) {
                auto* group = new OxGfxAttributeGroupObject(id, panel, OxGfx3DAttachPoint(), OxVector64(0, 0, 0),
                                                            OxGfxColor(), false);
                drawer.add(group);
                group->setNumericAttributeValue(1, id);
            }
            drawer.update(11);
            sender.sent.clear();
        }
        std::vector<Bytes> expected;
        for (unsigned int id : templateId == 5 ? std::vector<unsigned int>{5, 10, 11} : std::vector<unsigned int>{10, 11, 50})
            expected.push_back(commandImage(2511, id, 0));
        EXPECT_EQ(hexAll(sender.sent), hexAll(expected, &theSender)) << templateId;
    }
}

// A group whose template is gone sends its record and no values.
TEST(GfxAttributePanel, GroupOutlivingItsTemplateSendsNoValues) {
    RecordingSender sender;
    OxLookoutRemoteDrawer drawer(&sender, theSender, theViewer, 1);
    OxGfxAttributeGroupTemplateObject* engine = engineTemplate();
    drawer.add(engine);
    OxGfxAttributeGroupObject* group = engineGroup(engine);
    drawer.add(group);
    group->setNumericAttributeValue(1, 7);
    delete drawer.remove(20);
    EXPECT_EQ(group->attributeGroupTemplate(), nullptr);
    sender.sent.clear();
    drawer.update(10);
    EXPECT_EQ(hexAll(sender.sent), hexAll({engineGroupImage()}, &theSender));
}

// Every record of a panel goes through the one virtual send.
TEST(GfxAttributePanel, SendsGoThroughSendDrawControlPdu) {
    CountingDrawer drawer(theSender, theViewer);
    drawPanel(drawer);
    std::vector<int> expected;
    for (const Bytes& image : panelImages())
        expected.push_back(image[44] << 24 | image[45] << 16 | image[46] << 8 | image[47]);
    EXPECT_EQ(drawer.types, expected);
}

TEST(GfxAttributePanelLoopback, WireSequenceReachesAnotherConnection) {
    const int port = freeUdpPort();
    LoopbackReceiver receiver(port);
    ASSERT_EQ(receiver.status, OxExerciseConn::OxConnectionGood);
    OxExerciseConn::InitializationStatus status = OxExerciseConn::OxConnectionGood;
    OxExerciseConn connection(port, 1, 3, 9, &status, false, false, false);
    ASSERT_EQ(status, OxExerciseConn::OxConnectionGood);
    const OxEntityIdentifier sender(3, 9, 0);
    {
        OxLookoutRemoteDrawer drawer(&connection, theViewer, 1);
        drawPanel(drawer);
    }
    const std::vector<Bytes> expected = panelImages();
    receiver.waitFor(expected.size());
    EXPECT_EQ(hexAll(receiver.received), hexAll(expected, &sender));
}

// Sent on the connection after the drawer's end: once it is in, everything
// the drawer sent is.
void sendMarker(OxExerciseConn& connection) {
    OxGfxCommandPdu marker;
    marker.setType(OxNetU32(OxGfxCommandShow));
    marker.setObjectId(OxNetU32(999));
    EXPECT_TRUE(connection.sendMessage(marker));
}

// What the viewer received up to the marker is the expected records, from sender.
void expectSentBeforeMarker(LoopbackExercise& exercise, const OxEntityIdentifier& sender,
                            const std::vector<Bytes>& expected) {
    sendMarker(exercise.connection);
    ASSERT_TRUE(exercise.receiver.waitFor(expected.size() + 1));
    std::vector<Bytes> received = exercise.receiver.received;
    ASSERT_EQ(received.size(), expected.size() + 1);
    EXPECT_EQ(slice(received.back(), 40, 4), (Bytes{0, 0, 0x03, 0xe7}));  // the marker's 999
    received.pop_back();
    EXPECT_EQ(hexAll(received), hexAll(expected, &sender));
}

// A value whose update record the connection refuses stays dirty, the
// group's other values still go, and it goes with the next update once it
// fits. A group added with such a value is the drawer's (the viewer has
// it) and keeps the value to send.
TEST(GfxAttributePanelLoopback, ARefusedValueStaysToSend) {
    LoopbackExercise exercise;
    ASSERT_TRUE(exercise.good());
    const OxEntityIdentifier sender(3, 9, 0);
    const OxString tooLong(std::string(65508 - 72, 'b'));  // an update record past the largest datagram
    OutputCapture capture;
    {
        OxLookoutRemoteDrawer drawer(&exercise.connection, theViewer, 1);
        auto* panel = new OxGfxAttributeGroupTemplateObject(20, "panel");
        panel->createAttributeTemplate(1, "icon", Template::OxGfxAttributeTypeBitmap);
        panel->createAttributeTemplate(2, "rpm", Template::OxGfxAttributeTypeSingleValue);
        drawer.add(panel);
        OxGfxAttributeGroupObject* group = engineGroup(panel);
        drawer.add(group);
        const OxGfxAttributeValueMap& values = group->attributeValueMap();
        group->setBmpAttributeValue(1, tooLong);
        group->setNumericAttributeValue(2, 42);
        EXPECT_THROW(drawer.update(10u), OxException);
        EXPECT_TRUE(values.at(1)->dirty());
        EXPECT_FALSE(values.at(2)->dirty());
        EXPECT_THROW(drawer.update(10u), OxException);  // no shorter: still to send
        EXPECT_TRUE(values.at(1)->dirty());
        group->setBmpAttributeValue(1, "warn.bmp");
        drawer.update(10u);
        EXPECT_FALSE(values.at(1)->dirty());

        OxGfxAttributeGroupObject* second = engineGroup(panel, 11);
        second->setBmpAttributeValue(1, tooLong);
        drawer.add(second);
        EXPECT_EQ(drawer.lookup(11), second);
        EXPECT_TRUE(second->attributeValueMap().at(1)->dirty());
        EXPECT_NE(capture.warn.find("object 11 added without all of its values"), std::string::npos)
            << capture.warn;
        second->setBmpAttributeValue(1, "ok.bmp");
        drawer.update(11u);
        EXPECT_FALSE(second->attributeValueMap().at(1)->dirty());
        EXPECT_EQ(exercise.connection.sendFailureCount(), 3);
    }
    expectSentBeforeMarker(exercise, sender, {
        attributeImage(2571, 20, 0, "panel"),
        attributeImage(2577, 1, 20, "icon"),
        attributeImage(2574, 2, 20, "rpm"),
        engineGroupImage(),
        engineGroupImage(),
        updateImage(2581, 2, 10, 42, 0, ""),
        engineGroupImage(),
        engineGroupImage(),
        updateImage(2583, 1, 10, 0, 0, "warn.bmp"),
        engineGroupImage(11),
        engineGroupImage(11),
        updateImage(2583, 1, 11, 0, 0, "ok.bmp"),
        commandImage(2511, 10, 0),
        commandImage(2511, 11, 0),
        commandImage(2511, 20, 0),
    });
}

// A group template whose attribute template the connection refuses is not
// the drawer's: add throws, the viewer is told to drop what it has of it,
// and the caller keeps it.
TEST(GfxAttributePanelLoopback, AGroupTemplateShortOfARefusedAttributeIsWithdrawn) {
    LoopbackExercise exercise;
    ASSERT_TRUE(exercise.good());
    const OxEntityIdentifier sender(3, 9, 0);
    std::unique_ptr<OxGfxAttributeGroupTemplateObject> panel(new OxGfxAttributeGroupTemplateObject(20, "panel"));
    panel->createAttributeTemplate(1, "rpm", Template::OxGfxAttributeTypeSingleValue);
    panel->createAttributeTemplate(2, OxString(std::string(65508 - 176, 'n')), Template::OxGfxAttributeTypeSingleValue);
    {
        OxLookoutRemoteDrawer drawer(&exercise.connection, theViewer, 1);
        EXPECT_THROW(drawer.add(panel.get()), OxException);
        EXPECT_EQ(drawer.lookup(20), nullptr);
    }
    expectSentBeforeMarker(exercise, sender, {
        attributeImage(2571, 20, 0, "panel"),
        attributeImage(2574, 1, 20, "rpm"),
        commandImage(2511, 20, 0),
    });
}

// The registered group template added again with an attribute the
// connection refuses stays the drawer's: the viewer is told to drop it, the
// drawer keeps it under its identifier, removes it again and deletes it at
// its end.
TEST(GfxAttributePanelLoopback, ARegisteredGroupTemplateAddedAgainShortOfAnAttributeStaysTheDrawers) {
    LoopbackExercise exercise;
    ASSERT_TRUE(exercise.good());
    const OxEntityIdentifier sender(3, 9, 0);
    {
        OxLookoutRemoteDrawer drawer(&exercise.connection, theViewer, 1);
        auto* panel = new OxGfxAttributeGroupTemplateObject(20, "panel");
        panel->createAttributeTemplate(1, "rpm", Template::OxGfxAttributeTypeSingleValue);
        drawer.add(panel);
        panel->createAttributeTemplate(2, OxString(std::string(65508 - 176, 'n')),
                                       Template::OxGfxAttributeTypeSingleValue);
        EXPECT_THROW(drawer.add(panel), OxException);
        EXPECT_EQ(drawer.lookup(20), panel);
    }
    expectSentBeforeMarker(exercise, sender, {
        attributeImage(2571, 20, 0, "panel"),
        attributeImage(2574, 1, 20, "rpm"),
        attributeImage(2571, 20, 0, "panel"),
        attributeImage(2574, 1, 20, "rpm"),
        commandImage(2511, 20, 0),
        commandImage(2511, 20, 0),
    });
}

}  // namespace
