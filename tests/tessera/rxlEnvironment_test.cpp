// SPDX-License-Identifier: MIT
#include <rxl/rxlEnvironment.h>

#include "caseNames.h"
#include "testSupport.h"

#include <gtest/gtest.h>

namespace {

// Three variables start at 1, 40.0 and "kite" and are bound by name, so each case can show which
// ones a read wrote. The name binding carries a check that takes only text of at most 8
// characters.
struct Bound {
    int count = 1;
    double speed = 40.0;
    OxString name = "kite";
    OxRxlEnvironment rxl;
    Bound() {
        rxl.bindInt("count", &count);
        rxl.bindDouble("initialPos[2]", &speed);
        rxl.bindString("name", &name, [](const OxString& v) { return v.length() <= 8; });
    }
};

struct RxlCase {
    const char* text;
    int count;
    double speed;
    const char* name;
    const char* warning;  // part of the OxWarn text, or "" for none
};

class RxlReading : public ::testing::TestWithParam<RxlCase> {};

TEST_P(RxlReading, OnlyBoundNamesWithValuesOfTheirTypeAreWritten) {
    Bound b;
    OutputCapture out;
    b.rxl.read(GetParam().text, "test.lisp");
    EXPECT_EQ(b.count, GetParam().count);
    EXPECT_EQ(b.speed, GetParam().speed);
    EXPECT_EQ(b.name, OxString(GetParam().name));
    // A case with an empty warning demands no warning text at all. Otherwise the expected text
    // need only appear somewhere in what was warned.
    if (*GetParam().warning) EXPECT_NE(out.warn.find(GetParam().warning), std::string::npos) << out.warn;
    else EXPECT_EQ(out.warn, "");
}

// As the table fixes, an unknown name or an unsupported form such as load is warned about and
// reading goes on, so a later setq still writes: other 3 then count 3 gives count 3. A nested form
// ends the read, so count stays 1 despite the later setq 6. A value the name check refuses ("much
// too long", 13 characters) is left unwritten, with no warning.
INSTANTIATE_TEST_SUITE_P(
    Table, RxlReading,
    ::testing::Values(
        RxlCase{"(setq count 5) ; comment\n(setq initialPos[2] -500.5)\n(setq name \"a \\\"b\")", 5, -500.5, "a \"b",
                ""},
        RxlCase{"", 1, 40, "kite", ""},
        RxlCase{"(setq count 2.5)", 1, 40, "kite", "test.lisp:1: setting count: '2.5' is not a whole number"},
        RxlCase{"(setq initialPos[2] \"high\")", 1, 40, "kite", "is not a finite number"},
        RxlCase{"(setq initialPos[2] 1e999)", 1, 40, "kite", "is not a finite number"},
        RxlCase{"(setq name 12)", 1, 40, "kite", "is not a string"},
        RxlCase{"(setq name \"much too long\")", 1, 40, "kite", ""},
        RxlCase{"(setq other 3)\n(setq count 3)", 3, 40, "kite", "test.lisp:1: unknown setting 'other'"},
        RxlCase{"(load \"other.lisp\") (setq count 4)", 4, 40, "kite", "only (setq NAME VALUE)"},
        RxlCase{"(setq count (+ 1 2)) (setq count 6)", 1, 40, "kite", "nested form"},
        RxlCase{"(setq name \"open", 1, 40, "kite", "unterminated string"},
        RxlCase{"count 7", 1, 40, "kite", "expected (setq NAME VALUE)"}),
    CaseIndexName());

// A file that can't be opened makes load answer false and leaves the bound values as they were.
TEST(RxlEnvironment, MissingFileIsReportedAsUnread) {
    Bound b;
    EXPECT_FALSE(b.rxl.load("/nonexistent/kite.lisp"));
    EXPECT_EQ(b.count, 1);
}

// Binding a name that is already bound is refused with false.
TEST(RxlEnvironment, NameIsBoundOnce) {
    Bound b;
    int other = 0;
    EXPECT_FALSE(b.rxl.bindInt("count", &other));
}

}  // namespace
