// SPDX-License-Identifier: MIT
// The DDM federate ambassador. The RTI we run on does not hand the regions
// an update was sent through to reflections, so these tests script the
// callbacks the RTI would make: each carries regions that the test created
// on the connection's own RTI ambassador, which the ambassador then asks for
// their dimensions and bounds like any sent region.

#include "ddmFederateAmbassador.h"
#include "trawlReports.h"

#include "rtiNode.h"
#include "testSupport.h"

#include <tsHLA/classDescRegistry.h>
#include <tsHLA/exerciseConn.h>
#include <tsHLA/fomMapper.h>
#include <tsHLA/hlaObject.h>
#include <ts/wideText.h>

#include <RTI/RangeBounds.h>

#include <gtest/gtest.h>

#include <iostream>
#include <regex>
#include <sstream>

namespace {

using Info = OxDdmFederateAmbassador::OxRegionInfo;

// An expected value with valid set; a default Info is the empty value the ambassador reports for
// unknown entries.
Info bounds(uint64_t lowerX, uint64_t upperX, uint64_t lowerY, uint64_t upperY) {
    Info info;
    info.lowerX = lowerX;
    info.upperX = upperX;
    info.lowerY = lowerY;
    info.upperY = upperY;
    info.valid = true;
    return info;
}

// Compared field by field, so a mismatch names the field that differs.
void expectInfo(const Info& actual, const Info& expected) {
    EXPECT_EQ(actual.lowerX, expected.lowerX);
    EXPECT_EQ(actual.upperX, expected.upperX);
    EXPECT_EQ(actual.lowerY, expected.lowerY);
    EXPECT_EQ(actual.upperY, expected.upperY);
    EXPECT_EQ(actual.valid, expected.valid);
}

// Connects to a test RTI node through a DDM federate ambassador, registers an Aircraft of its own
// for a real instance handle, and counts discoveries, reflections and removals that reach the
// connection's callbacks.
class DdmAmbassador : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(myNode.answers());
        // The creator is set only around this construction and reset to null right after it.
        OxExerciseConn::setFedAmbCreator(OxDdmFederateAmbassador::create);
        OxExerciseConn::InitializationStatus status = OxExerciseConn::OxConnectionGood;
        myConn.reset(new OxExerciseConn("DdmAmbassador", "", "ddmTest", "RPR_FOM_v2.0_1516-2010.xml",
                                        new OxRprFomMapper(2.0, 1), myNode.url(), {}, &status));
        OxExerciseConn::setFedAmbCreator(nullptr);
        ASSERT_EQ(status, OxExerciseConn::OxConnectionGood) << myConn->statusText();
        // The cast confirms the connection really uses the DDM ambassador; a null result ends the
        // test here.
        myDdm = dynamic_cast<OxDdmFederateAmbassador*>(myConn->fedAmb());
        ASSERT_NE(myDdm, nullptr);
        myRti = myConn->rtiAmb();
        myX = myRti->getDimensionHandle(L"X");
        myY = myRti->getDimensionHandle(L"Y");
        // The ambassador records bounds only for these two dimension handles, as
        // DimensionsThatAreNeitherXNorYCountForNothing shows.
        myDdm->setXHandle(myX);
        myDdm->setYHandle(myY);

        // An object of our own gives a real instance handle to script with.
        myClass = myRti->getObjectClassHandle(L"Aircraft");
        // The class is published before the instance is registered, as the RTI requires for
        // registration.
        myRti->publishObjectClassAttributes(myClass, {myRti->getAttributeHandle(myClass, L"Marking")});
        myObject = myRti->registerObjectInstance(myClass);
        // Registered with a default class handle; each discovered object gets the reflect and
        // remove callbacks that feed the counters.
        myConn->addDiscoverObjectCb(rti1516e::ObjectClassHandle(), discovered, this);
    }

    void TearDown() override {
        // The connection is destroyed before its RTI node is killed.
        myConn.reset();
        myNode.stop(SIGKILL);
    }

    // Creates a region over just the listed dimensions and sets each range, e.g. {{myX, {10, 20}}}
    // gives an X-only region.
    rti1516e::RegionHandle region(std::initializer_list<std::pair<rti1516e::DimensionHandle, std::pair<uint64_t, uint64_t>>>
                                      ranges) {
        rti1516e::DimensionHandleSet dimensions;
        for (const auto& range : ranges) dimensions.insert(range.first);
        rti1516e::RegionHandle handle = myRti->createRegion(dimensions);
        for (const auto& range : ranges)
            myRti->setRangeBounds(handle, range.first, rti1516e::RangeBounds(range.second.first, range.second.second));
        // Not committed: this RTI's commit writes outside its own vector,
        // and the bounds are read back locally without it.
        return handle;
    }

    // Called on the ambassador directly, as the RTI would call it.
    void discover() { myDdm->discoverObjectInstance(myObject, myClass, L"scripted"); }

    // An empty set leaves the default info, standing for an update sent without regions.
    void reflect(const rti1516e::RegionHandleSet& regions) {
        rti1516e::SupplementalReflectInfo info;
        if (!regions.empty()) info = rti1516e::SupplementalReflectInfo(regions);
        myDdm->reflectAttributeValues(myObject, rti1516e::AttributeHandleValueMap(), rti1516e::VariableLengthData(),
                                      rti1516e::RECEIVE, rti1516e::RELIABLE, info);
    }

    void receive(const rti1516e::RegionHandleSet& regions) {
        rti1516e::SupplementalReceiveInfo info;
        if (!regions.empty()) info = rti1516e::SupplementalReceiveInfo(regions);
        myDdm->receiveInteraction(myRti->getInteractionClassHandle(L"WeaponFire"), rti1516e::ParameterHandleValueMap(),
                                  rti1516e::VariableLengthData(), rti1516e::RECEIVE, rti1516e::RELIABLE, info);
    }

    // Static, since the connection takes a plain function plus a user pointer, which carries the
    // fixture.
    static void discovered(OxHlaObject* object, void* user) {
        auto* test = static_cast<DdmAmbassador*>(user);
        ++test->myDiscoveries;
        object->addReflectCb(reflected, user);
        object->addRemoveCb(removed, user);
    }
    static void reflected(const OxStateMsg&, OxHlaObject*, void* user) { ++static_cast<DdmAmbassador*>(user)->myReflections; }
    static void removed(OxHlaObject* object, void* user) {
        auto* test = static_cast<DdmAmbassador*>(user);
        ++test->myRemovals;
        // The entry is still there while the toolkit handles the removal.
        test->myInfoAtRemoval = test->myDdm->regionInfoForObject(object->objectId());
        // The callbacks come off during removal, so a reflection after it counts nothing.
        object->removeRemoveCb(removed, user);
        object->removeReflectCb(reflected, user);
    }

    TestRtiNode myNode;
    std::unique_ptr<OxExerciseConn> myConn;
    OxDdmFederateAmbassador* myDdm = nullptr;
    rti1516e::RTIambassador* myRti = nullptr;
    rti1516e::DimensionHandle myX, myY;
    rti1516e::ObjectClassHandle myClass;
    rti1516e::ObjectInstanceHandle myObject;
    int myDiscoveries = 0;
    int myReflections = 0;
    int myRemovals = 0;
    Info myInfoAtRemoval;
};

// Neither an undiscovered object nor a default handle has an entry.
TEST_F(DdmAmbassador, AnUnknownObjectHasTheEmptyValue) {
    expectInfo(myDdm->regionInfoForObject(myObject), Info());
    expectInfo(myDdm->regionInfoForObject(rti1516e::ObjectInstanceHandle()), Info());
}

// Before discovery a reflection is neither handed on nor recorded.
TEST_F(DdmAmbassador, AReflectionOfAnUndiscoveredObjectGoesNowhere) {
    reflect({region({{myX, {10, 20}}})});
    EXPECT_EQ(myReflections, 0);
    expectInfo(myDdm->regionInfoForObject(myObject), Info());
}

TEST_F(DdmAmbassador, RecordsTheBoundsOfTheSentRegionsThenHandsTheUpdateOn) {
    discover();
    EXPECT_EQ(myDiscoveries, 1);
    expectInfo(myDdm->regionInfoForObject(myObject), Info());

    reflect({region({{myX, {10, 20}}, {myY, {30, 40}}})});
    EXPECT_EQ(myReflections, 1);
    expectInfo(myDdm->regionInfoForObject(myObject), bounds(10, 20, 30, 40));

    reflect({});  // no regions sent: the bounds stay
    EXPECT_EQ(myReflections, 2);
    expectInfo(myDdm->regionInfoForObject(myObject), bounds(10, 20, 30, 40));

    reflect({region({{myX, {5, 6}}})});  // X only: Y keeps its previous bounds
    expectInfo(myDdm->regionInfoForObject(myObject), bounds(5, 6, 30, 40));
}

// Discovery starts the bounds at zero, so an X-only region leaves Y at 0 while valid becomes true.
TEST_F(DdmAmbassador, AnXOnlyRegionAfterDiscoveryLeavesYAtZero) {
    discover();
    reflect({region({{myX, {7, 9}}})});
    expectInfo(myDdm->regionInfoForObject(myObject), bounds(7, 9, 0, 0));
}

TEST_F(DdmAmbassador, ALaterRegionOverwritesAnEarlierOne) {
    discover();
    rti1516e::RegionHandle first = region({{myX, {1, 2}}, {myY, {3, 4}}});
    rti1516e::RegionHandle second = region({{myY, {50, 60}}});
    reflect({first, second});
    // The set is ordered by handle; the region created later comes later.
    expectInfo(myDdm->regionInfoForObject(myObject), bounds(1, 2, 50, 60));
}

TEST_F(DdmAmbassador, ASecondDiscoveryResetsTheEntry) {
    discover();
    reflect({region({{myX, {10, 20}}, {myY, {30, 40}}})});
    // A second discovery returns the entry to the empty value, dropping the recorded bounds.
    discover();
    expectInfo(myDdm->regionInfoForObject(myObject), Info());
}

TEST_F(DdmAmbassador, DimensionsThatAreNeitherXNorYCountForNothing) {
    // Null handles match neither dimension: the update still reaches the toolkit, but nothing is
    // recorded and valid stays false.
    myDdm->setXHandle(rti1516e::DimensionHandle());
    myDdm->setYHandle(rti1516e::DimensionHandle());
    discover();
    reflect({region({{myX, {10, 20}}, {myY, {30, 40}}})});
    EXPECT_EQ(myReflections, 1);
    expectInfo(myDdm->regionInfoForObject(myObject), Info());
}

TEST_F(DdmAmbassador, RemovalHandsOnFirstThenForgetsTheObject) {
    discover();
    reflect({region({{myX, {10, 20}}, {myY, {30, 40}}})});
    // The removal is handed on while the entry still exists, so the callback sees the bounds;
    // afterwards the entry is gone and a reflection goes nowhere.
    myDdm->removeObjectInstance(myObject, rti1516e::VariableLengthData(), rti1516e::RECEIVE,
                                rti1516e::SupplementalRemoveInfo());
    EXPECT_EQ(myRemovals, 1);
    expectInfo(myInfoAtRemoval, bounds(10, 20, 30, 40));
    expectInfo(myDdm->regionInfoForObject(myObject), Info());
    reflect({});
    EXPECT_EQ(myReflections, 1);
}

TEST_F(DdmAmbassador, TheLastInteractionKeepsItsBoundsUntilCleared) {
    // Interactions have one slot of their own, holding the bounds of the last interaction
    // received.
    receive({region({{myX, {10, 20}}, {myY, {30, 40}}})});
    expectInfo(myDdm->lastInteractionRegion(), bounds(10, 20, 30, 40));
    receive({});  // not reset first: the bounds stay until cleared
    expectInfo(myDdm->lastInteractionRegion(), bounds(10, 20, 30, 40));
    myDdm->clearLastInteractionRegion();
    expectInfo(myDdm->lastInteractionRegion(), Info());
    receive({region({{myY, {8, 9}}})});
    // A Y-only region after clearing leaves X at zero.
    expectInfo(myDdm->lastInteractionRegion(), bounds(0, 0, 8, 9));
}

// The RTI's text form of an exception is its class name, ": " and its text.
bool endsWith(const std::wstring& text, const std::wstring& end) {
    // The size check comes first, so the offset cannot wrap for a text shorter than its ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A region the RTI no longer knows makes its look-up throw.
TEST_F(DdmAmbassador, OtherErrorsBecomeFederateInternalErrors) {
    // kept stays valid, so the good receive comes before the failing one and the slot's state
    // after the failure can be checked.
    rti1516e::RegionHandle kept = region({{myX, {10, 20}}});
    rti1516e::RegionHandle gone = region({{myX, {1, 2}}});
    myRti->deleteRegion(gone);  // its handle may come back with the next region made
    discover();
    try {
        reflect({gone});
        FAIL() << "no exception";
    } catch (const rti1516e::FederateInternalError& e) {
        // Each path is expected to produce its own text, with different capitals in "Unknown
        // Exception".
        EXPECT_TRUE(endsWith(e.what(), L": Caught unknown exception")) << OxToNarrowString(e.what());
    }
    // The failed reflection is not handed on.
    EXPECT_EQ(myReflections, 0);

    receive({kept});
    try {
        receive({gone});
        FAIL() << "no exception";
    } catch (const rti1516e::FederateInternalError& e) {
        EXPECT_TRUE(endsWith(e.what(), L": Caught Unknown Exception")) << OxToNarrowString(e.what());
    }
    // After the failing receive the slot holds the empty value, not the bounds from kept.
    expectInfo(myDdm->lastInteractionRegion(), Info());
}

// The monitor's report blocks from the bounds the ambassador recorded, with
// its callbacks on the connection and standard output taken.
class TrawlRegionReports : public DdmAmbassador {
protected:
    // Adds the monitor's own callbacks for all classes and sends standard output to myOut.
    void SetUp() override {
        DdmAmbassador::SetUp();
        // A fatal failure in the base setup leaves nothing to build on.
        if (HasFatalFailure()) return;
        myConn->addDiscoverObjectCb(rti1516e::ObjectClassHandle(), discoverObjectCb, nullptr);
        myConn->addReceiveInteractionCb(rti1516e::InteractionClassHandle(), receiveInterCb, nullptr, {});
        // The previous buffer is kept so TearDown puts standard output back before the connection
        // goes.
        mySaved = std::cout.rdbuf(myOut.rdbuf());
    }
    void TearDown() override {
        std::cout.rdbuf(mySaved);
        // The report settings return to their defaults so one test's flags do not reach the next.
        theTrawlReports = OxTrawlReportSettings();
        DdmAmbassador::TearDown();
    }

    // What was printed, the seconds of every header as "T".
    std::string printed() {
        // Header times vary from run to run, so each is replaced by "T" before comparing.
        static const std::regex seconds(" at [0-9.e+-]+secs \\*");
        std::string text = std::regex_replace(myOut.str(), seconds, " at Tsecs *");
        // The buffer is emptied, so each call shows only what was printed since the last one.
        myOut.str("");
        return text;
    }

    // A title line between two lines of 60 stars, e.g. header("Update") frames "Update at Tsecs".
    static std::string header(const char* word) {
        const std::string stars = std::string(60, '*') + "\n";
        return stars + "*************** " + word + " at Tsecs ***************\n" + stars;
    }
    static std::string boundLines(uint64_t lowerX, uint64_t upperX, uint64_t lowerY, uint64_t upperY) {
        return " -- Lower X Bound: " + std::to_string(lowerX) + "\n -- Upper X Bound: " + std::to_string(upperX) +
               "\n -- Lower Y Bound: " + std::to_string(lowerY) + "\n -- Upper Y Bound: " + std::to_string(upperY) +
               "\n";
    }
    std::string objectLines() const {
        return "Object: " + OxToNarrowString(myObject.toString()) + "\nName: scripted\nDDM Info: \n";
    }

    std::ostringstream myOut;
    std::streambuf* mySaved = nullptr;
};

TEST_F(TrawlRegionReports, RegionsOnlyPrintAnObjectsBoundsWhenTheyChange) {
    theTrawlReports.ddmDump = true;
    discover();
    rti1516e::RegionHandle first = region({{myX, {10, 20}}, {myY, {30, 40}}});
    // Three reflections with the same bounds print the block once.
    for (int i = 0; i < 3; ++i) reflect({first});
    EXPECT_EQ(printed(), header("Update") + objectLines() + boundLines(10, 20, 30, 40));
    // One bound changed, upper Y from 40 to 41, prints the block again.
    reflect({region({{myX, {10, 20}}, {myY, {30, 41}}})});
    EXPECT_EQ(printed(), header("Update") + objectLines() + boundLines(10, 20, 30, 41));
    reflect({});  // the recorded bounds stay as they were: nothing new to print
    EXPECT_EQ(printed(), "");
}

TEST_F(TrawlRegionReports, RegionsOnlyPrintEachInteractionsClassAndBounds) {
    theTrawlReports.ddmDump = true;
    const std::string fire = header("Interaction") + "Interaction Class: HLAinteractionRoot.WeaponFire\n";
    receive({region({{myX, {1, 2}}, {myY, {3, 4}}})});
    EXPECT_EQ(printed(), fire + boundLines(1, 2, 3, 4));
    receive({});  // the print cleared the last bounds
    EXPECT_EQ(printed(), fire + "-- No Interaction Region\n");
}

TEST_F(TrawlRegionReports, RegionDataFollowsEachUpdateAndInteraction) {
    // With showRegionData each update prints its full class path and region bounds, whether or not
    // they changed.
    theTrawlReports.showRegionData = true;
    discover();
    reflect({region({{myX, {10, 20}}, {myY, {30, 40}}})});
    EXPECT_EQ(printed(), header("Update") + "Class: HLAobjectRoot.BaseEntity.PhysicalEntity.Platform.Aircraft\n" +
                             "Name: scripted\n" + "DDM Region Data: \n" + boundLines(10, 20, 30, 40) + "\n");
    receive({region({{myY, {8, 9}}})});
    // An interaction without regions prints "DDM Region Data: None" instead of repeating the
    // previous bounds.
    receive({});
    EXPECT_EQ(printed(), header("Interaction") + "Interaction: HLAinteractionRoot.WeaponFire\n" +
                             "DDM Region Data: \n" + boundLines(0, 0, 8, 9) + "\n" + header("Interaction") +
                             "Interaction: HLAinteractionRoot.WeaponFire\n" + "DDM Region Data: None\n\n");
}

}  // namespace
