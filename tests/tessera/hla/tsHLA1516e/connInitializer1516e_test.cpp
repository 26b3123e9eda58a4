// SPDX-License-Identifier: MIT
// A connection built from an application's initializer: the federation,
// federate name and type, FED file and RTI address it names; FOM files
// missing, empty or malformed; a program built for another RTI interface.
#include <tsHLA/exerciseConn.h>
#include <tsHLA/exerciseConnInitializer.h>

#include "rtiNode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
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

// A FED file or module that is missing, empty or malformed: the status is
// a FOM error, its text names the file, and the connection stays unjoined.
TEST(ConnInitializer1516e, BadFomFilesAreFomErrorsNamingTheFile) {
    TestRtiNode node;
    ASSERT_TRUE(node.answers());
    const std::string empty = node.folder() + "/empty.xml";
    const std::string broken = node.folder() + "/broken.xml";
    std::system(("touch '" + empty + "'").c_str());
    std::system(("printf '<objectModel><objects>' > '" + broken + "'").c_str());
    struct Case {
        std::string fedFile;
        std::string module;
        std::string named;
    };
    const Case cases[] = {
        {"no-such-file.xml", "", "no-such-file.xml"},
        {"RPR_FOM_v2.0_1516-2010.xml", "no-such-module.xml", "no-such-module.xml"},
        {empty, "", empty},
        {broken, "", broken},
        {"RPR_FOM_v2.0_1516-2010.xml", broken, broken},
    };
    for (const Case& c : cases) {
        OxExerciseConnInitializer init = kiteLike(node);
        init.setFedFileName(OxString(c.fedFile));
        if (!c.module.empty()) init.setFomModules({OxString(c.module)});
        OxExerciseConn::InitializationStatus status = OxExerciseConn::OxConnectionGood;
        OxExerciseConn conn(init, &status);
        EXPECT_EQ(status, OxExerciseConn::OxConnectionFomError) << c.named;
        EXPECT_EQ(conn.initializationStatus(), OxExerciseConn::OxConnectionFomError) << c.named;
        EXPECT_NE(conn.statusText().find(c.named), std::string::npos) << conn.statusText();
        EXPECT_EQ(conn.rtiAmb(), nullptr) << c.named;
        EXPECT_EQ(conn.classDescRegistry(), nullptr) << c.named;
        conn.processIncoming();  // nothing to do, and harmless
    }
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
