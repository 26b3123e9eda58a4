// SPDX-License-Identifier: MIT
// The FOM module choice: which defaults survive, where the user's modules
// go, and the exact notices on OxInfo.

#include "fomModules.h"

#include "testSupport.h"

#include <gtest/gtest.h>

namespace {

// The five defaults, in the order selectFomModules is expected to return them. The cases name the
// default a user module replaces by its index here: QfsExt is 0, Pilgrim 1, JrnControl 2 and
// QfsAggregate 3.
const std::vector<OxString> theDefaults = {"ZOT-QfsExt-6_evolved.xml", "ZOT-Pilgrim-7_evolved.xml",
                                           "ZOT-JrnControl-2_evolved.xml", "ZOT-QfsAggregate-3_evolved.xml",
                                           "ZOT-ShiftingGround-2_evolved.xml"};

// Returns the defaults minus the listed indices, in table order. For example, {0, 2} keeps
// Pilgrim, QfsAggregate and ShiftingGround. An index outside 0 to 4 never matches, and a repeated
// index removes nothing more.
std::vector<OxString> defaultsWithout(std::initializer_list<int> dropped) {
    std::vector<OxString> kept;
    // The index is an int so it can be compared with the initializer_list<int> without a
    // signed/unsigned mismatch.
    for (int i = 0; i < int(theDefaults.size()); ++i)
        if (std::find(dropped.begin(), dropped.end(), i) == dropped.end()) kept.push_back(theDefaults[size_t(i)]);
    return kept;
}

// a is taken by value, so the caller's vector stays as it was. The result is a followed by b,
// which is the shape every case expects: the surviving defaults first, then the user's modules in
// the user's order.
std::vector<OxString> join(std::vector<OxString> a, const std::vector<OxString>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One case: the user's modules and the suppress flag go in. chosen is the exact expected list, and
// info is the exact text expected on the info stream, newlines included.
struct ModuleCase {
    const char* label;
    std::vector<OxString> user;
    bool suppress;
    std::vector<OxString> chosen;
    std::string info;
};

// Lets gtest name a failing case by its label rather than printing the struct's bytes.
void PrintTo(const ModuleCase& c, std::ostream* os) { *os << c.label; }

class ModuleChoice : public testing::TestWithParam<ModuleCase> {};

TEST_P(ModuleChoice, KeepsDefaultsInOrderThenUserModules) {
    const ModuleCase& c = GetParam();
    // Must exist before the call, so that every notice selectFomModules writes lands in
    // capture.info or capture.warn.
    OutputCapture capture;
    EXPECT_EQ(selectFomModules(c.user, c.suppress), c.chosen);
    EXPECT_EQ(capture.info, c.info);
    // No case may warn, not even one where two user modules override the same default.
    EXPECT_EQ(capture.warn, "");
}

// The start of each load notice. Each user module gets one, in the user's order, and the load
// notices come after all the Override lines.
const std::string theLoad = "Loading FOM module ";

INSTANTIATE_TEST_SUITE_P(
    Cases, ModuleChoice,
    testing::Values(
        ModuleCase{"no modules: the five defaults, nothing announced", {}, false, theDefaults, ""},
        ModuleCase{"a module with a family tag replaces that default",
                   {"/x/ZOT-Pilgrim-9_evolved.xml"},
                   false,
                   join(defaultsWithout({1}), {"/x/ZOT-Pilgrim-9_evolved.xml"}),
                   "Override ZOT-Pilgrim-7_evolved.xml with /x/ZOT-Pilgrim-9_evolved.xml\n" + theLoad +
                       "/x/ZOT-Pilgrim-9_evolved.xml\n"},
        ModuleCase{"without ZOT- nothing is replaced",
                   {"my-Pilgrim-9.xml"},
                   false,
                   join(theDefaults, {"my-Pilgrim-9.xml"}),
                   theLoad + "my-Pilgrim-9.xml\n"},
        ModuleCase{"without _evolved nothing is replaced",
                   {"ZOT-Pilgrim-9.xml"},
                   false,
                   join(theDefaults, {"ZOT-Pilgrim-9.xml"}),
                   theLoad + "ZOT-Pilgrim-9.xml\n"},
        ModuleCase{"ZOT- and _evolved but no family tag",
                   {"ZOT-Other-1_evolved.xml"},
                   false,
                   join(theDefaults, {"ZOT-Other-1_evolved.xml"}),
                   theLoad + "ZOT-Other-1_evolved.xml\n"},
        ModuleCase{"the tests are case-sensitive",
                   {"zot-pilgrim-9_evolved.xml"},
                   false,
                   join(theDefaults, {"zot-pilgrim-9_evolved.xml"}),
                   theLoad + "zot-pilgrim-9_evolved.xml\n"},
        ModuleCase{"a tag found in a folder name counts",
                   {"/fom/ZOT-QfsExt-/b_evolved/own.xml"},
                   false,
                   join(defaultsWithout({0}), {"/fom/ZOT-QfsExt-/b_evolved/own.xml"}),
                   "Override ZOT-QfsExt-6_evolved.xml with /fom/ZOT-QfsExt-/b_evolved/own.xml\n" + theLoad +
                       "/fom/ZOT-QfsExt-/b_evolved/own.xml\n"},
        ModuleCase{"the first tag in table order wins",
                   {"ZOT-ShiftingGround-QfsAggregate-1_evolved.xml"},
                   false,
                   join(defaultsWithout({3}), {"ZOT-ShiftingGround-QfsAggregate-1_evolved.xml"}),
                   "Override ZOT-QfsAggregate-3_evolved.xml with ZOT-ShiftingGround-QfsAggregate-1_evolved.xml\n" +
                       theLoad + "ZOT-ShiftingGround-QfsAggregate-1_evolved.xml\n"},
        ModuleCase{"every override is announced before any module is loaded; two may share a family",
                   {"a.xml", "ZOT-JrnControl-3_evolved.xml", "ZOT-JrnControl-4_evolved.xml",
                    "ZOT-QfsExt-7_evolved.xml"},
                   false,
                   join(defaultsWithout({0, 2}), {"a.xml", "ZOT-JrnControl-3_evolved.xml",
                                                  "ZOT-JrnControl-4_evolved.xml", "ZOT-QfsExt-7_evolved.xml"}),
                   "Override ZOT-JrnControl-2_evolved.xml with ZOT-JrnControl-3_evolved.xml\n"
                   "Override ZOT-JrnControl-2_evolved.xml with ZOT-JrnControl-4_evolved.xml\n"
                   "Override ZOT-QfsExt-6_evolved.xml with ZOT-QfsExt-7_evolved.xml\n" +
                       theLoad + "a.xml\n" + theLoad + "ZOT-JrnControl-3_evolved.xml\n" + theLoad +
                       "ZOT-JrnControl-4_evolved.xml\n" + theLoad + "ZOT-QfsExt-7_evolved.xml\n"},
        ModuleCase{"-s: only the user's modules, announced, never overriding",
                   {"a.xml", "ZOT-Pilgrim-9_evolved.xml"},
                   true,
                   {"a.xml", "ZOT-Pilgrim-9_evolved.xml"},
                   theLoad + "a.xml\n" + theLoad + "ZOT-Pilgrim-9_evolved.xml\n"},
        ModuleCase{"-s without modules: nothing at all", {}, true, {}, ""}));

// At notify level 1 the choice itself is unchanged but no notice is printed.
TEST(ModuleChoice, NoticesFollowTheNotifyLevel) {
    OutputCapture capture;
    int saved = OxNotifyLevel;
    OxNotifyLevel = 1;
    // The Pilgrim module still replaces its default, so the result is the four remaining defaults
    // plus the one user module, five in all.
    EXPECT_EQ(selectFomModules(std::vector<OxString>{"ZOT-Pilgrim-9_evolved.xml"}, false).size(), 5u);
    // OxNotifyLevel is global state. Putting it back before the check keeps later tests in this
    // binary on the level they started with.
    OxNotifyLevel = saved;
    EXPECT_EQ(capture.info, "");
}

}  // namespace
