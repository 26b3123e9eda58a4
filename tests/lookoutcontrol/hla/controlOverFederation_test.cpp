// SPDX-License-Identifier: MIT
// The library's IEEE 1516-2010 build over an RTI node of the test's own: a
// controller and a drawer in one federate steer and draw, and every record
// reaches the other federates byte for byte as a ViewControl interaction;
// a viewer's report reaches the controller; broken records give nothing;
// once the node has gone nothing is taken for sent.

#include <lookoutcontrol/controller/lookoutRemoteController.h>
#include <lookoutcontrol/draw/gfxRemoteDrawer.h>
#include <lookoutcontrol/draw/objects/gfxLine2DObj.h>
#include <lookoutcontrol/draw/records/gfxCommandPdu.h>
#include <lookoutcontrol/draw/records/gfxLinePdu.h>
#include <lookoutcontrol/options/optionsPdu.h>
#include <lookoutcontrol/view/orbitVcPdu.h>
#include <lookoutcontrol/view/requestStateVcPdu.h>

#include "connCore.h"
#include "hlaPump.h"
#include "plainFederate1516e.h"
#include "recordingSender.h"
#include "rtiNode.h"
#include "testSupport.h"

#include <ts/exception.h>
#include <tsHLA/classDescRegistry.h>
#include <tsHLA/fomMapper.h>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace {

const OxEntityIdentifier theViewer(1, 2, 3);
const OxEntityIdentifier theController(7, 8, 9);

// What a kind-202 callback was handed: each message's class and bytes.
struct Received {
    std::vector<std::type_index> classes;
    std::vector<Bytes> records;
    static void keep(OxBaseMsg* message, void* user) {
        auto* self = static_cast<Received*>(user);
        self->classes.emplace_back(typeid(*message));
        self->records.push_back(bytesOf(*message));
    }
    static void keepReport(const OxLookoutControlPdu& message, void* user) { keep(const_cast<OxLookoutControlPdu*>(&message), user); }
};

class ControlOverFederation : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(myNode.answers()); }

    // Federates in one process need names of their own.
    std::unique_ptr<OxExerciseConn> join(const char* name) {
        OxExerciseConn::InitializationStatus status = OxExerciseConn::OxConnectionGood;
        std::unique_ptr<OxExerciseConn> conn(new OxExerciseConn(
            "ControlOverFederation", name, "controlTest", "RPR_FOM_v2.0_1516-2010.xml", new OxRprFomMapper(2.0, 1),
            myNode.url(), {"ZOT-JrnControl-2_evolved.xml"}, &status));
        EXPECT_EQ(status, OxExerciseConn::OxConnectionGood) << conn->statusText();
        return conn;
    }

    TestRtiNode myNode;
};

// Drains a test's connections until the condition holds or the time is up.
using Pump = std::function<bool(const std::function<bool()>&)>;

// The node tells a sender of its peers' subscriptions in its own time, and
// an interaction sent before then goes nowhere. So a probe goes out on each
// pump until every receiver has one (send(n) sends the n-th, unlike any
// other, and gives its bytes). Those sent after the first to arrive follow
// it in order, and the wait ends with the last one sent: none is still on
// its way when the test clears what it received.
bool untilInteractionsArrive(const Pump& pump, const std::function<Bytes(int)>& send,
                             std::initializer_list<const std::vector<Bytes>*> receivers) {
    int probes = 0;
    Bytes last;
    auto every = [&](const std::function<bool(const std::vector<Bytes>&)>& holds) {
        for (const std::vector<Bytes>* received : receivers)
            if (!holds(*received)) return false;
        return true;
    };
    return pump([&] {
        if (!every([](const std::vector<Bytes>& r) { return !r.empty(); })) last = send(++probes);
        return every([&](const std::vector<Bytes>& r) { return !r.empty() && r.back() == last; });
    });
}

// The viewer that the n-th probe addresses: none of the test's own.
OxEntityIdentifier probed(int n) { return OxEntityIdentifier(9, 9, uint16_t(n)); }

// A request-state record: the 32-byte header alone, kind 202.
Bytes requestState(const OxEntityIdentifier& viewer = theViewer) {
    OxRequestStateVCPdu request;
    request.setViewerId(viewer);
    return bytesOf(request);
}

OxGfxLine2DObject* newLine(unsigned int id) {
    OxGfxVector2D end(0.9, 0.75);
    return new OxGfxLine2DObject(id, OxGfxVector2D(0.1, 0.25), end, 1, OxGfxColor::OxGfxRed,
                                 OxGfxLineSegment::OxGfxSegmentStraight, OxGfxLineSegment::OxGfxSegmentNoArrow, 2,
                                 0xF0F0, false);
}

// View modes and options through the controller, then a line added,
// changed and removed through the drawer.
void steerAndDraw(OxLookoutRemoteController& controller, OxLookoutRemoteDrawer& drawer) {
    OxEntityIdentifier tank(1, 5, 7);
    float radius = 250.0f;
    controller.setOrbitMode(&tank, &radius, nullptr, nullptr, nullptr);
    controller.setFogEnabled(false);
    controller.setTimeOfDay(12.5);
    OxGfxLine2DObject* line = newLine(drawer.nextId());
    drawer.add(line);
    line->setStartPosition(OxGfxVector2D(0.5, 0.5));
    drawer.update(line->id());
    delete drawer.remove(line->id());
}

const std::vector<std::type_index> theSteeredClasses = {
    typeid(OxOrbitVCPdu), typeid(OxOptionsPdu), typeid(OxOptionsPdu),
    typeid(OxGfxLinePdu), typeid(OxGfxLinePdu), typeid(OxGfxCommandPdu)};

// Once as typed messages through the library, once as the plain
// ControlRecord parameter to a federate on the RTI's own interface.
TEST_F(ControlOverFederation, EveryRecordArrivesByteForByte) {
    std::unique_ptr<OxExerciseConn> steering = join("steering");
    steering->setLocalSimulationAddress(OxSimulationAddress(3, 9));
    std::unique_ptr<OxExerciseConn> viewer = join("viewer");
    OxLookoutControlRegister(viewer.get());
    Received typed;
    OxLookoutControlPdu::addCallback(viewer.get(), Received::keep, &typed);
    PlainFederate1516e plain(myNode.url(), "ControlOverFederation", "plain");
    plain.subscribe(OxViewControlClassName, OxViewControlRecordParameter);

    OxLookoutRemoteController controller(steering.get(), theViewer);
    controller.setControllerId(theController);
    OxLookoutRemoteDrawer drawer(steering.get(), theViewer, 100);
    Pump pump = [&](const std::function<bool()>& done) {
        return pumpUntil<OxExerciseConn>({steering.get(), viewer.get()}, [&] {
            plain.processIncoming(0, 0);
            return done();
        });
    };
    ASSERT_TRUE(untilInteractionsArrive(pump, [&](int n) {
        OxRequestStateVCPdu probe;
        probe.setViewerId(probed(n));
        steering->sendMessage(probe);
        return bytesOf(probe);
    }, {&typed.records, &plain.received}));
    typed = Received();
    plain.received.clear();

    RecordingSender expected;
    OxLookoutRemoteController reference(&expected, theViewer);
    reference.setControllerId(theController);
    OxLookoutRemoteDrawer referenceDrawer(&expected, OxEntityIdentifier(3, 9, 0), theViewer, 100);
    steerAndDraw(reference, referenceDrawer);
    steerAndDraw(controller, drawer);

    ASSERT_EQ(expected.sent.size(), theSteeredClasses.size());
    EXPECT_TRUE(pump([&] { return typed.records.size() >= 6 && plain.received.size() >= 6; }));
    EXPECT_EQ(typed.records, expected.sent);
    EXPECT_EQ(typed.classes, theSteeredClasses);
    EXPECT_EQ(plain.received, expected.sent);
    EXPECT_EQ(viewer->malformedCount(), 0);
}

// Once the node has gone the connection sends no interaction and says so:
// the drawer takes nothing over, keeps what it has, and the controller's
// send is false, as when a DIS connection refuses a record.
TEST_F(ControlOverFederation, ARefusedInteractionIsNotTakenForSent) {
    std::unique_ptr<OxExerciseConn> steering = join("steering");
    int shutdowns = 0;
    steering->addRtiShutdownCb([](const char*, void* count) { ++*static_cast<int*>(count); }, &shutdowns);
    OxLookoutRemoteController controller(steering.get(), theViewer);
    OxLookoutRemoteDrawer drawer(steering.get(), theViewer, 100);
    OxGfxLine2DObject* kept = newLine(drawer.nextId());
    drawer.add(kept);
    EXPECT_TRUE(controller.send(OxOrbitVCPdu()));

    OutputCapture capture;
    myNode.stop(SIGKILL);
    ASSERT_TRUE(pumpUntil<OxExerciseConn>({steering.get()}, [&] { return shutdowns > 0; }));
    std::unique_ptr<OxGfxLine2DObject> line(newLine(drawer.nextId()));
    EXPECT_THROW(drawer.add(line.get()), OxException);
    EXPECT_EQ(drawer.lookup(line->id()), nullptr);
    EXPECT_THROW(drawer.remove(kept->id()), OxException);
    EXPECT_EQ(drawer.lookup(kept->id()), kept);
    EXPECT_FALSE(controller.send(OxOrbitVCPdu()));
}

TEST_F(ControlOverFederation, AViewersReportReachesTheControllersCallback) {
    std::unique_ptr<OxExerciseConn> steering = join("steering");
    std::unique_ptr<OxExerciseConn> viewer = join("viewer");
    OxLookoutControlRegister(viewer.get());
    OxLookoutRemoteController controller(steering.get(), theViewer);
    controller.setControllerId(theController);
    Received reports, otherViewer;
    controller.addViewModeChangeCallback(Received::keepReport, &reports, theViewer);
    controller.addViewModeChangeCallback(Received::keepReport, &otherViewer, OxEntityIdentifier(4, 5, 6));

    Pump pump = [&](const std::function<bool()>& done) {
        return pumpUntil<OxExerciseConn>({steering.get(), viewer.get()}, done);
    };

    // The viewer's answer: its mode in the status form, from itself. The
    // probes are answers of other radii.
    OxOrbitVCPdu report;
    report.setStatusCommand(true);
    report.setViewerId(theViewer);
    report.setSenderId(theViewer);
    ASSERT_TRUE(untilInteractionsArrive(pump, [&](int n) {
        report.setRadius(float(n));
        viewer->sendMessage(report);
        return bytesOf(report);
    }, {&reports.records}));
    reports = Received();

    report.setRadius(80.0f);
    ASSERT_TRUE(viewer->sendMessage(report));
    ASSERT_TRUE(pump([&] { return !reports.records.empty(); }));
    EXPECT_EQ(reports.records, std::vector<Bytes>{bytesOf(report)});
    EXPECT_EQ(reports.classes.front(), std::type_index(typeid(OxOrbitVCPdu)));
    EXPECT_EQ(slice(reports.records.front(), 26, 2), (Bytes{0x01, 0xf9}));  // 505

    // One that claims to come from the controller itself is dropped; the
    // next report still arrives.
    OxOrbitVCPdu echo = report;
    echo.setSenderId(theController);
    viewer->sendMessage(echo);
    report.setRadius(90.0f);
    viewer->sendMessage(report);
    ASSERT_TRUE(pump([&] { return reports.records.size() >= 2; }));
    EXPECT_EQ(reports.records.size(), 2u);
    EXPECT_EQ(reports.records.back(), bytesOf(report));
    EXPECT_TRUE(otherViewer.records.empty());
}

Bytes withLengthField(Bytes record, uint16_t length) {
    record[8] = uint8_t(length >> 8);
    record[9] = uint8_t(length);
    return record;
}

TEST_F(ControlOverFederation, ABrokenControlRecordGivesNoMessageAndIsCounted) {
    std::unique_ptr<OxExerciseConn> viewer = join("viewer");
    OxLookoutControlRegister(viewer.get());
    Received got;
    OxLookoutControlPdu::addCallback(viewer.get(), Received::keep, &got);
    PlainFederate1516e plain(myNode.url(), "ControlOverFederation", "plain");
    plain.publish(OxViewControlClassName);
    const Bytes good = requestState();
    Pump pump = [&](const std::function<bool()>& done) {
        return pumpUntil<OxExerciseConn>({viewer.get()}, [&] {
            plain.processIncoming(0, 0);
            return done();
        });
    };
    ASSERT_TRUE(untilInteractionsArrive(pump, [&](int n) {
        Bytes probe = requestState(probed(n));
        plain.send({{OxViewControlRecordParameter, probe}});
        return probe;
    }, {&got.records}));
    got = Received();

    Bytes otherKind = good;
    otherKind[2] = 201;
    const std::vector<std::pair<const char*, Bytes>> broken = {
        {"empty", Bytes()},
        {"shorter than a header", slice(good, 0, 11)},
        {"length beyond its bytes", withLengthField(good, 33)},
        {"length short of its bytes", withLengthField(good, 31)},
        {"length below a header", withLengthField(slice(good, 0, 12), 8)},
        {"another kind", otherKind},
    };
    for (const auto& record : broken) plain.send({{OxViewControlRecordParameter, record.second}});
    plain.send({{OxViewControlRecordParameter, good}});
    ASSERT_TRUE(pump([&] { return !got.records.empty(); }));
    EXPECT_EQ(got.records, std::vector<Bytes>{good});
    EXPECT_EQ(viewer->malformedCount(), long(broken.size()));

    // The RTI hands on no interaction without parameters: one missing its
    // record is handed to the connection as the RTI would.
    OxInterClassDesc* viewControl = viewer->classDescRegistry()->interactionClassDescByName(OxViewControlClassName);
    OxHlaConnCore::of(*viewer).interactions().received(viewControl->handle(), OxHlaValues(), "plain");
    EXPECT_EQ(viewer->malformedCount(), long(broken.size()) + 1);
    EXPECT_EQ(got.records.size(), 1u);
    EXPECT_EQ(viewer->unhandledCount(), 0);
}

}  // namespace
