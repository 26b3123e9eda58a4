// SPDX-License-Identifier: MIT
// The group record's text: its head, its entry lists, and a parser that
// never lets a count from the text size the record on its own.

#include <lookoutcontrol/view/groupVcPdu.h>

#include "recordCases.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

const OxEntityIdentifier A(1, 1, 1), B(2, 2, 2), C(3, 3, 3);

TEST(GroupVCPdu, RemoveAllWritesNoRemoveEntry) {
    OxGroupVCPdu pdu;
    pdu.setNumEntitiesToRemove(-1);
    EXPECT_STREQ(pdu.string(), "0 -1 0 0.000000 0.000000 0.000000 0.000000 0.000000 ");
}

TEST(GroupVCPdu, WideGroupTextReadsBack) {
    OxGroupVCPdu pdu;
    pdu.setFromString("1 -1 2 0 0 0 0 0 1:2:3 4:5:6");
    EXPECT_EQ(pdu.groupCmd(), 1u);
    EXPECT_EQ(pdu.numEntitiesToRemove(), -1);
    EXPECT_EQ(pdu.numEntitiesToAdd(), 2);
    EXPECT_EQ(pdu.length(), 80);
    EXPECT_EQ(pdu.entityToAdd(0), OxEntityIdentifier(1, 2, 3));
    EXPECT_EQ(pdu.entityToAdd(1), OxEntityIdentifier(4, 5, 6));
}

struct ListCase {
    const char* text;
    int removeCount, addCount;
    OxEntityIdentifier removed[2], added[2];
};

// Entries come after the eight numbers, split at commas when the rest holds
// one, else at blanks; separators repeat freely; missing entries leave their
// slots as they were (zero in a new record).
const ListCase listCases[] = {
    {"0 1 1 0 0 0 0 0 1:1:1, 2:2:2", 1, 1, {A, {}}, {B, {}}},
    {"0 1 1 0 0 0 0 0 ,,1:1:1,,,2:2:2,", 1, 1, {A, {}}, {B, {}}},
    {"0 2 1 0 0 0 0 0    1:1:1    2:2:2  ", 2, 1, {A, B}, {{}, {}}},
    {"0 2 2 0 0 0 0 0 1:1:1", 2, 2, {A, {}}, {{}, {}}},
    {"0 0 2 0 0 0 0 0 1:1:1 2:2:2 3:3:3", 0, 2, {{}, {}}, {A, B}},
    {"0 0 1 1 2 3 4 5", 0, 1, {{}, {}}, {{}, {}}},
    // Fewer than eight numbers: the entries are read from the start.
    {"1 -1 2", -1, 2, {{}, {}}, {OxEntityIdentifier(1, 0, 0), OxEntityIdentifier(65535, 0, 0)}},
    {"", 0, 0, {{}, {}}, {{}, {}}},
    {nullptr, 0, 0, {{}, {}}, {{}, {}}},
};

TEST(GroupVCPdu, ParserFillsTheListsInOrder) {
    for (const ListCase& c : listCases) {
        SCOPED_TRACE(c.text ? c.text : "null");
        OxGroupVCPdu pdu;
        pdu.setFromString(c.text);
        EXPECT_EQ(pdu.numEntitiesToRemove(), c.removeCount);
        EXPECT_EQ(pdu.numEntitiesToAdd(), c.addCount);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(pdu.entityToRemove(i), c.removed[i]) << i;
            EXPECT_EQ(pdu.entityToAdd(i), c.added[i]) << i;
        }
    }
}

// Counts out of range, wrapping or too large for a record change neither the
// counts nor the entries; the scalars are still read.
TEST(GroupVCPdu, InvalidCountsInTheTextLeaveTheListsAlone) {
    const char* texts[] = {
        "0 -2 1 7 0 0 0 0 3:3:3",
        "0 1 -1 7 0 0 0 0 3:3:3",
        "0 0 99999999999 7 0 0 0 0 3:3:3",
        "0 4294967297 0 7 0 0 0 0 3:3:3",
        "0 5000 6000 7 0 0 0 0 3:3:3",
        "0 0 10912 7 0 0 0 0 3:3:3",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        OxGroupVCPdu pdu;
        pdu.setNumEntitiesToRemove(1);
        pdu.setNumEntitiesToAdd(1);
        pdu.setEntityToRemove(0, A);
        pdu.setEntityToAdd(0, B);
        Bytes lists = slice(bytesOf(pdu), 60, 20);
        pdu.setFromString(text);
        EXPECT_EQ(pdu.radialOffset(), 7.0f);
        EXPECT_EQ(slice(bytesOf(pdu), 60, 20), lists);
        EXPECT_EQ(pdu.length(), 80);
    }
    OxGroupVCPdu largest;
    largest.setFromString("0 0 10911 0 0 0 0 0");
    EXPECT_EQ(largest.length(), 68 + 6 * 10911);
}

// Only whole entries go into the text, which never passes 399 characters.
TEST(GroupVCPdu, TextHoldsOnlyTheEntriesThatFitWhole) {
    OxGroupVCPdu pdu;
    pdu.setNumEntitiesToAdd(40);
    for (int i = 0; i < 40; ++i) pdu.setEntityToAdd(i, OxEntityIdentifier(65535, 65535, 65535));
    std::string text = pdu.string();
    const std::string head = "0 0 40 0.000000 0.000000 0.000000 0.000000 0.000000 ";
    ASSERT_EQ(text.compare(0, head.size(), head), 0);
    std::string entries = text.substr(head.size());
    EXPECT_LE(text.size(), 399u);
    EXPECT_EQ(entries.size() % 18, 0u);
    EXPECT_EQ(entries.size() / 18, (399 - head.size()) / 18);
    EXPECT_EQ(entries.substr(entries.size() - 18), " 65535:65535:65535");
}

// A record of the largest size writes the same entries as one that holds
// only those that fit: the text is bounded whatever the lists hold.
TEST(GroupVCPdu, TextOfTheLargestRecordHoldsOnlyItsFirstEntries) {
    const int removes = 5000, adds = 10911 - removes;
    OxGroupVCPdu largest, small;
    largest.setNumEntitiesToRemove(removes);
    largest.setNumEntitiesToAdd(adds);
    small.setNumEntitiesToRemove(60);
    for (int i = 0; i < removes; ++i) largest.setEntityToRemove(i, OxEntityIdentifier(1, 2, i));
    for (int i = 0; i < adds; ++i) largest.setEntityToAdd(i, OxEntityIdentifier(9, 9, i));
    for (int i = 0; i < 60; ++i) small.setEntityToRemove(i, OxEntityIdentifier(1, 2, i));
    ASSERT_EQ(largest.length(), 68 + 6 * 10911);
    std::string text = largest.string();
    const std::string head = "0 5000 5911 0.000000 0.000000 0.000000 0.000000 0.000000 ";
    const std::string smallHead = "0 60 0 0.000000 0.000000 0.000000 0.000000 0.000000 ";
    std::string smallText = small.string();
    ASSERT_EQ(text.compare(0, head.size(), head), 0);
    EXPECT_LE(text.size(), 399u);
    // Both texts end with the remove entries that fit after the longer head.
    std::string entries = text.substr(head.size());
    std::string smallEntries = smallText.substr(smallHead.size());
    ASSERT_LT(entries.size(), smallEntries.size());
    EXPECT_EQ(entries, smallEntries.substr(0, entries.size()));
    EXPECT_EQ(smallEntries[entries.size()], ' ');
}

TEST(GroupVCPdu, ParsingTheTextOfAFullRecordRebuildsItsHead) {
    OxGroupVCPdu pdu;
    pdu.setGroupCmd(1);
    pdu.setNumEntitiesToRemove(2);
    pdu.setNumEntitiesToAdd(1);
    pdu.setEntityToRemove(0, A);
    pdu.setEntityToRemove(1, B);
    pdu.setEntityToAdd(0, C);
    OxGroupVCPdu parsed;
    parsed.setFromString(pdu.string());
    EXPECT_EQ(bytesOf(parsed), bytesOf(pdu));
}

TEST(GroupVCPdu, AnyNonZeroGroupCommandIsAWideGroup) {
    OxGroupVCPdu pdu;
    pdu.setGroupCmd(-1);
    EXPECT_EQ(pdu.groupCmd(), 0xFFFFFFFFu);
    EXPECT_EQ(std::string(pdu.string()).substr(0, 3), "-1 ");
    OutputCapture capture;
    pdu.printData();
    EXPECT_EQ(capture.dumps[9].label, "GroupCmd:");
    EXPECT_EQ(capture.dumps[9].value, "WideGroup (4294967295)");
}

}  // namespace
