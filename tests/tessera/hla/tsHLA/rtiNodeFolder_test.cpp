// SPDX-License-Identifier: MIT
// The folder of the per-user RTI node's socket: only its user may enter it,
// so that no one else can put a node of their own in its place.

#include <tsHLA/rtiNode.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// A fresh temporary folder, removed at the end, standing for the runtime
// (or temporary) folder; the environment of the resolution is restored.
class NodeFolder : public testing::Test {
protected:
    // Each test gets a fresh base folder as XDG_RUNTIME_DIR. OX_RTI_URL is cleared so that the
    // empty address resolves to the per-user node, as the tests expect.
    void SetUp() override {
        char folder[] = "/tmp/oxrti-folder-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        myBase = folder;
        save("XDG_RUNTIME_DIR", mySavedRuntime);
        save("TMPDIR", mySavedTmp);
        save("OX_RTI_URL", mySavedUrl);
        unsetenv("OX_RTI_URL");
        setenv("XDG_RUNTIME_DIR", myBase.c_str(), 1);
    }
    void TearDown() override {
        restore("XDG_RUNTIME_DIR", mySavedRuntime);
        restore("TMPDIR", mySavedTmp);
        restore("OX_RTI_URL", mySavedUrl);
        std::system(("rm -rf '" + myBase + "'").c_str());
    }

    // The pair records whether the variable was set, so restore can unset one that was absent
    // instead of setting it to an empty string.
    static void save(const char* name, std::pair<bool, std::string>& kept) {
        const char* value = std::getenv(name);
        kept = {value != nullptr, value ? value : ""};
    }
    static void restore(const char* name, const std::pair<bool, std::string>& kept) {
        if (kept.first) setenv(name, kept.second.c_str(), 1);
        else unsetenv(name);
    }
    // lstat reports a symbolic link as a link and does not follow it. A failed call gives 0, which
    // fails both the S_ISDIR check and the 0700 comparisons.
    static mode_t modeOf(const std::string& path) {
        struct stat info;
        return lstat(path.c_str(), &info) == 0 ? info.st_mode : 0;
    }

    std::string myBase;
    std::pair<bool, std::string> mySavedRuntime, mySavedTmp, mySavedUrl;
};

TEST_F(NodeFolder, MadeForItsUserAlone) {
    OxRtiAddress address = OxResolveRtiAddress("");
    ASSERT_TRUE(address.valid()) << address.error;
    EXPECT_TRUE(address.perUser);
    EXPECT_EQ(address.socketPath, myBase + "/lookout-rti/node.sock");
    EXPECT_EQ(address.url, "pipe://" + myBase + "/lookout-rti/node.sock");
    EXPECT_TRUE(S_ISDIR(modeOf(myBase + "/lookout-rti")));
    // Masking with 07777 keeps the permission bits plus the setuid, setgid and sticky bits; only
    // the owner's rwx may remain.
    EXPECT_EQ(modeOf(myBase + "/lookout-rti") & 07777, 0700u);
}

TEST_F(NodeFolder, InTheTemporaryFolderWithoutARuntimeFolder) {
    unsetenv("XDG_RUNTIME_DIR");
    setenv("TMPDIR", myBase.c_str(), 1);
    // Without a runtime folder, the folder name carries the user id, for example lookout-rti-1000
    // for uid 1000.
    std::string folder = myBase + "/lookout-rti-" + std::to_string(getuid());
    OxRtiAddress address = OxResolveRtiAddress("");
    ASSERT_TRUE(address.valid()) << address.error;
    EXPECT_EQ(address.socketPath, folder + "/node.sock");
    EXPECT_EQ(modeOf(folder) & 07777, 0700u);
}

TEST_F(NodeFolder, AnOpenFolderOfTheUserIsClosed) {
    std::string folder = myBase + "/lookout-rti";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    // The open mode is set by chmod after mkdir, since mkdir's mode is reduced by the umask.
    ASSERT_EQ(chmod(folder.c_str(), 0777), 0);
    OxRtiAddress address = OxResolveRtiAddress("");
    ASSERT_TRUE(address.valid()) << address.error;
    EXPECT_EQ(modeOf(folder) & 07777, 0700u);
}

TEST_F(NodeFolder, ALinkOrAFileInItsPlaceIsRefused) {
    std::string folder = myBase + "/lookout-rti";
    std::string elsewhere = myBase + "/elsewhere";
    ASSERT_EQ(mkdir(elsewhere.c_str(), 0700), 0);
    // A link to a folder of the same user is still refused, and the error names the folder path.
    ASSERT_EQ(symlink(elsewhere.c_str(), folder.c_str()), 0);
    OxRtiAddress linked = OxResolveRtiAddress("");
    EXPECT_FALSE(linked.valid());
    EXPECT_NE(linked.error.find(folder), std::string::npos) << linked.error;

    ASSERT_EQ(unlink(folder.c_str()), 0);
    // A plain file at the folder's path is refused as well.
    FILE* file = std::fopen(folder.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    EXPECT_FALSE(OxResolveRtiAddress("").valid());
}

TEST_F(NodeFolder, AFolderOfAnotherUserIsRefused) {
    if (getuid() != 0) GTEST_SKIP() << "only root can give a folder to another user";
    std::string folder = myBase + "/lookout-rti";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    // Ids 65534 give the folder to another user, which only root may do, hence the skip above.
    ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0);
    OxRtiAddress address = OxResolveRtiAddress("");
    EXPECT_FALSE(address.valid());
    EXPECT_NE(address.error.find("not a folder of this user"), std::string::npos) << address.error;
}

}  // namespace
