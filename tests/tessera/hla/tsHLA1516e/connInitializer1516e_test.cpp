// A connection built from an application's initializer: the federation,
// federate name and type, FED file and RTI address it names; a FOM file
// that is not there; a program built for another RTI interface.
#include <tsHLA/exerciseConn.h>
#include <tsHLA/exerciseConnInitializer.h>

#include "rtiNode.h"

#include <gtest/gtest.h>

#include <memory>
#include <unistd.h>

namespace {

OxExerciseConnInitializer kiteLike(const TestRtiNode& node) {
    OxExerciseConnInitializer init;
    init.setFedFileName("RPR_FOM_v2.0_1516-2010.xml");
    init.setExecName("ZOT-RPR-2.0");
    init.setFederateType("ZoT-Kite");
    init.setFederateName("ZoT-Kite 4242");
    init.setRtiAddress(OxString(node.url()));
    return init;
}

// An initializer of a program built for another interface.
class ForeignInitializer : public OxExerciseConnInitializer {
public:
    ForeignInitializer(const char* interface, const char* version) {
        myRtiInterface = interface;
        myBuiltVersion = version;
    }
};

}  // namespace

TEST(ConnInitializer1516e, JoinsTheFederationItNamesUnderTheNameGiven) {
    TestRtiNode node;
    ASSERT_TRUE(node.answers());
    OxExerciseConnInitializer init = kiteLike(node);
    EXPECT_EQ(init.rtiInterface(), "IEEE 1516-2010");
    EXPECT_EQ(init.rprFomVersion(), 2.0);
    EXPECT_EQ(init.rprFomRevision(), 1);
    OxExerciseConn::InitializationStatus status = OxExerciseConn::OxConnectionRtiUnreachable;
    OxExerciseConn conn(init, &status);
    ASSERT_EQ(status, OxExerciseConn::OxConnectionGood) << conn.statusText();
    EXPECT_EQ(conn.executionName(), "ZOT-RPR-2.0");
    EXPECT_EQ(conn.federateName(), "ZoT-Kite 4242");

    // Without a federate name, the type made unique.
    init.setFederateName("");
    OxExerciseConn second(init, &status);
    ASSERT_EQ(status, OxExerciseConn::OxConnectionGood) << second.statusText();
    EXPECT_EQ(second.federateName(), "ZoT-Kite " + std::to_string(getpid()));
}

TEST(ConnInitializer1516e, MissingFedFileIsAFomError) {
    TestRtiNode node;
    ASSERT_TRUE(node.answers());
    OxExerciseConnInitializer init = kiteLike(node);
    init.setFedFileName("no-such-file.xml");
    OxExerciseConn::InitializationStatus status = OxExerciseConn::OxConnectionGood;
    OxExerciseConn conn(init, &status);
    EXPECT_EQ(status, OxExerciseConn::OxConnectionFomError);
    EXPECT_NE(conn.statusText().find("no-such-file.xml"), std::string::npos) << conn.statusText();
}

TEST(ConnInitializer1516e, ProgramBuiltForAnotherInterfaceOrVersionIsAMismatch) {
    TestRtiNode node;
    ASSERT_TRUE(node.answers());
    for (auto built : {std::make_pair("HLA 1.3", OX_TESSERA_HLA_VERSION), std::make_pair("IEEE 1516-2010", "0.9")}) {
        ForeignInitializer init(built.first, built.second);
        init.setFedFileName("RPR_FOM_v2.0_1516-2010.xml");
        init.setExecName("ZOT-RPR-2.0");
        init.setRtiAddress(OxString(node.url()));
        OxExerciseConn::InitializationStatus status = OxExerciseConn::OxConnectionGood;
        std::unique_ptr<OxExerciseConn> conn;
        EXPECT_THROW(conn.reset(new OxExerciseConn(init, &status)), OxTsRtiMismatchException) << built.first;
    }
}
