// SPDX-License-Identifier: MIT
// What a library of the build tree finds without being installed: the FOM
// files of the source tree, in their place in the look-up order, the
// rtinode the build took and OpenRTI's management object model.

#include <tsHLA/fomFiles.h>
#include <tsHLA/rtiNode.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

std::string programFolder() {
    char path[4096];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return std::string();
    path[n] = '\0';
    std::string self = path;
    return self.substr(0, self.rfind('/'));
}

// Each look-up from a fresh working folder, left and removed at the end.
class FomLookUp : public testing::Test {
protected:
    void SetUp() override {
        char folder[] = "/tmp/oxfom-work-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        myFolder = folder;
        myOld = getcwd(nullptr, 0);
        ASSERT_EQ(chdir(folder), 0);
    }
    void TearDown() override {
        EXPECT_EQ(chdir(myOld), 0);
        free(myOld);
        (void)!std::system(("rm -rf '" + myFolder + "'").c_str());
    }
    std::string myFolder;
    char* myOld = nullptr;
};

const std::string ourFom = "RPR_FOM_v2.0_1516-2010.xml";

TEST_F(FomLookUp, ABareNameIsOneOfTheSourceTreesFomFiles) {
    EXPECT_EQ(OxFindFomFile(ourFom), std::string(OX_TEST_FOM) + "/" + ourFom);
    EXPECT_EQ(OxFindFomFile("ZOT-RPR2-1-10.fed"), std::string(OX_TEST_FOM) + "/ZOT-RPR2-1-10.fed");
}

TEST_F(FomLookUp, TheFomFolderGoesBeforeTheWorkingFolder) {
    std::ofstream(ourFom) << "<objectModel/>";
    std::ofstream("onlyHere.xml") << "<objectModel/>";
    EXPECT_EQ(OxFindFomFile(ourFom), std::string(OX_TEST_FOM) + "/" + ourFom);
    EXPECT_EQ(OxFindFomFile("onlyHere.xml"), "./onlyHere.xml");
    EXPECT_EQ(OxFindFomFile("nowhere.xml"), "");
}

TEST_F(FomLookUp, TheProgramsFolderGoesFirst) {
    std::string name = "besideProgram" + std::to_string(getpid()) + ".xml";
    std::string beside = programFolder() + "/" + name;
    std::ofstream(beside) << "<objectModel/>";
    std::ofstream(name) << "<objectModel/>";
    EXPECT_EQ(OxFindFomFile(name), beside);
    std::remove(beside.c_str());
}

TEST(BuildTreeFiles, TheRtiNodeIsTheOneTheBuildTookWithoutAPath) {
    std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", "", 1);
    std::string found = OxRtiNodeProgram();
    setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(found, OX_TEST_RTINODE);
}

TEST(BuildTreeFiles, TheManagementObjectModelIsOpenRtisOwn) {
    std::string mim = OxStandardMimFile();
    EXPECT_NE(mim.find("/OpenRTI/rti1516e/HLAstandardMIM.xml"), std::string::npos) << mim;
    EXPECT_EQ(access(mim.c_str(), R_OK), 0) << mim;
}

}  // namespace
