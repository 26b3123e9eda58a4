// SPDX-License-Identifier: MIT
// The entity lists of the group and modeless records: growth and shrinkage
// at both ends, count limits, and received records whose counts lie.

#include <lookoutcontrol/view/groupVcPdu.h>
#include <lookoutcontrol/view/modelessVcPdu.h>

#include "recordCases.h"

#include <gtest/gtest.h>

#include <climits>
#include <iterator>
#include <vector>

namespace {

// Each identifier has three equal parts, which makes its six wire bytes easy to recognise.
const OxEntityIdentifier A(1, 1, 1), B(2, 2, 2), C(3, 3, 3), D(4, 4, 4);

// Writes site, host and entity number as three big-endian 16-bit values, which is the six-byte
// form each list slot holds.
Bytes wireOf(const OxEntityIdentifier& id) {
    return {uint8_t(id.site() >> 8), uint8_t(id.site()), uint8_t(id.host() >> 8), uint8_t(id.host()),
            uint8_t(id.entityNum() >> 8), uint8_t(id.entityNum())};
}

// Two's complement, big-endian: -1 gives FF FF FF FF and 2 gives 00 00 00 02.
Bytes int32Wire(int32_t v) {
    uint32_t u = uint32_t(v);
    return {uint8_t(u >> 24), uint8_t(u >> 16), uint8_t(u >> 8), uint8_t(u)};
}

template <class Pdu>
class EntityLists : public ::testing::Test {
protected:
    // The offset of the first slot; the remove entries come first, then the add entries.
    static constexpr int start = Pdu::ListStart;
    // The slots of a record, from the list start on.
    static Bytes slots(const Pdu& pdu) { return slice(bytesOf(pdu), start, std::size_t(pdu.length() - start)); }
    // A received record holding the given counts and slot bytes.
    static std::unique_ptr<Pdu> received(int32_t removeCount, int32_t addCount, const Bytes& slotBytes) {
        Pdu fresh;
        // Keeps the fresh header up to the remove count, then writes both counts raw, so they need
        // not agree with the slot bytes that follow.
        Bytes bytes = slice(bytesOf(fresh), 0, Pdu::RemoveCountOffset) + int32Wire(removeCount) +
                      int32Wire(addCount) + slotBytes;
        return receive<Pdu>(bytes);
    }
};

using ListClasses = ::testing::Types<OxGroupVCPdu, OxModelessVCPdu>;
// Both record types share the list layout, so each typed test runs once for each of them.
TYPED_TEST_SUITE(EntityLists, ListClasses);

TYPED_TEST(EntityLists, NewRecordHasEmptyLists) {
    TypeParam pdu;
    EXPECT_EQ(pdu.length(), this->start);
    EXPECT_EQ(pdu.numEntitiesToRemove(), 0);
    EXPECT_EQ(pdu.numEntitiesToAdd(), 0);
    // Index 0 is out of range for an empty list, so the getter answers the null identifier.
    EXPECT_EQ(pdu.entityToRemove(0), OxEntityIdentifier::nullId());
    EXPECT_EQ(pdu.entityToAdd(0), OxEntityIdentifier::nullId());
}

TYPED_TEST(EntityLists, CountsAreStoredAtTheirOffsets) {
    TypeParam pdu;
    pdu.setNumEntitiesToAdd(2);
    pdu.setNumEntitiesToRemove(-1);
    Bytes bytes = bytesOf(pdu);
    EXPECT_EQ(slice(bytes, TypeParam::RemoveCountOffset, 4), int32Wire(-1));
    EXPECT_EQ(slice(bytes, TypeParam::AddCountOffset, 4), int32Wire(2));
    // The length grows by 12: two add slots of 6 bytes each, while the remove count -1 takes none.
    EXPECT_EQ(slice(bytes, 8, 2), (Bytes{0, uint8_t(this->start + 12)}));
}

// -1 stands for every member and takes no slots.
TYPED_TEST(EntityLists, RemoveAllTakesNoSlots) {
    TypeParam pdu;
    pdu.setNumEntitiesToRemove(-1);
    EXPECT_EQ(pdu.length(), this->start);
    EXPECT_EQ(pdu.numEntitiesToRemove(), -1);
    pdu.setEntityToRemove(0, A);
    // With the count at -1 there is no remove slot, so the write at index 0 is dropped.
    EXPECT_EQ(pdu.entityToRemove(0), OxEntityIdentifier::nullId());
    pdu.setNumEntitiesToAdd(2);
    pdu.setEntityToAdd(0, A);
    pdu.setEntityToAdd(1, B);
    EXPECT_EQ(pdu.length(), this->start + 12);
    EXPECT_EQ(this->slots(pdu), wireOf(A) + wireOf(B));
}

// Remove slots open at the front of the list and close from the back of the
// remove list; the add entries keep their indexes throughout.
TYPED_TEST(EntityLists, RemoveListGrowsAtTheFrontAndShrinksAtItsEnd) {
    TypeParam pdu;
    pdu.setNumEntitiesToAdd(1);
    pdu.setEntityToAdd(0, D);
    pdu.setNumEntitiesToRemove(2);
    pdu.setEntityToRemove(0, A);
    pdu.setEntityToRemove(1, B);
    EXPECT_EQ(this->slots(pdu), wireOf(A) + wireOf(B) + wireOf(D));

    // Going from two to three remove entries inserts six zero bytes at the front, so A moves from
    // index 0 to index 1.
    pdu.setNumEntitiesToRemove(3);
    EXPECT_EQ(this->slots(pdu), zeros(6) + wireOf(A) + wireOf(B) + wireOf(D));
    EXPECT_EQ(pdu.entityToRemove(1), A);
    EXPECT_EQ(pdu.entityToAdd(0), D);

    // Going back to one remove entry drops the last two remove slots (A and B) and keeps the zero
    // slot, with D still right after it.
    pdu.setNumEntitiesToRemove(1);
    EXPECT_EQ(this->slots(pdu), zeros(6) + wireOf(D));
    EXPECT_EQ(pdu.entityToAdd(0), D);
    EXPECT_EQ(pdu.length(), this->start + 12);
}

// The add list is sized from the end of the record: entries past the new
// count are cut off, new slots are appended.
TYPED_TEST(EntityLists, AddListGrowsAndShrinksAtTheEnd) {
    TypeParam pdu;
    pdu.setNumEntitiesToAdd(3);
    pdu.setNumEntitiesToRemove(2);
    // Two remove slots plus three add slots make five slots of 6 bytes: start + 30.
    EXPECT_EQ(pdu.length(), this->start + 30);
    pdu.setEntityToRemove(0, A);
    for (int i = 0; i < 3; ++i) pdu.setEntityToAdd(i, i == 0 ? B : i == 1 ? C : D);
    // Shrinking the add list to one entry cuts C and D from the end and keeps B.
    pdu.setNumEntitiesToAdd(1);
    EXPECT_EQ(this->slots(pdu), wireOf(A) + zeros(6) + wireOf(B));
    // The slot appended here is zero; C does not come back.
    pdu.setNumEntitiesToAdd(2);
    EXPECT_EQ(this->slots(pdu), wireOf(A) + zeros(6) + wireOf(B) + zeros(6));
    EXPECT_EQ(pdu.entityToAdd(2), OxEntityIdentifier::nullId());
}

TYPED_TEST(EntityLists, IndexesOutsideTheListsAreIgnored) {
    TypeParam pdu;
    pdu.setNumEntitiesToRemove(2);
    pdu.setNumEntitiesToAdd(1);
    Bytes before = bytesOf(pdu);
    // With two remove slots and one add slot, only remove indexes 0 and 1 and add index 0 are
    // valid. INT_MAX and INT_MIN are refused as well, with no overflow in the offset arithmetic.
    for (int index : {-1, 2, 5, INT_MAX, INT_MIN}) pdu.setEntityToRemove(index, A);
    for (int index : {-1, 1, INT_MAX, INT_MIN}) pdu.setEntityToAdd(index, A);
    EXPECT_EQ(bytesOf(pdu), before);
    EXPECT_EQ(pdu.entityToAdd(-1), OxEntityIdentifier::nullId());
    EXPECT_EQ(pdu.entityToRemove(INT_MAX), OxEntityIdentifier::nullId());
}

// A count below its range, or one whose record would pass 65535 bytes,
// leaves the record as it is.
TYPED_TEST(EntityLists, CountSettersRefuseWhatTheRecordCannotHold) {
    TypeParam pdu;
    pdu.setNumEntitiesToRemove(1);
    pdu.setNumEntitiesToAdd(1);
    Bytes before = bytesOf(pdu);
    // The most slots that fit in 65535 bytes. If start were 68, this gives 10911, and 68 + 6 *
    // 10911 = 65534. One slot is already used by the other list, so a count of most would pass the
    // limit.
    const int most = (65535 - this->start) / 6;
    for (int count : {-2, INT_MIN, most, INT_MAX}) pdu.setNumEntitiesToRemove(count);
    for (int count : {-1, INT_MIN, most, INT_MAX}) pdu.setNumEntitiesToAdd(count);
    EXPECT_EQ(bytesOf(pdu), before);

    // Together with the one remove entry this makes exactly most slots, the largest record
    // allowed.
    pdu.setNumEntitiesToAdd(most - 1);
    EXPECT_EQ(pdu.length(), this->start + 6 * most);
    EXPECT_LE(pdu.length(), 65535);
    EXPECT_EQ(int(pdu.pduLength()), pdu.length());
}

TYPED_TEST(EntityLists, RecordShorterThanItsCountsHasNoLists) {
    TypeParam full;
    // Cut one byte before the list start, so the counts are not whole inside the record.
    Bytes bytes = slice(bytesOf(full), 0, std::size_t(this->start - 1));
    auto pdu = receive<TypeParam>(bytes);
    EXPECT_EQ(pdu->numEntitiesToAdd(), 0);
    Bytes before = bytesOf(*pdu);
    pdu->setNumEntitiesToRemove(2);
    pdu->setNumEntitiesToAdd(2);
    pdu->setEntityToAdd(0, A);
    // With no room for the counts, both count setters and the entry setter do nothing.
    EXPECT_EQ(bytesOf(*pdu), before);
}

// Received counts that claim more than the bytes hold, negative counts and
// huge ones: only the entries really held are read, printed or written.
TYPED_TEST(EntityLists, LyingCountsReadOnlyTheEntriesHeld) {
    struct Case {
        int32_t removeCount, addCount;
        int removeHeld, addHeld;
    };
    const Case cases[] = {
        {1000, 5, 2, 0}, {1, 1000, 1, 1}, {-5, -7, 0, 0}, {-1, INT_MAX, 0, 2},
        {INT_MAX, INT_MAX, 2, 0}, {INT_MIN, 1, 0, 1}, {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.removeCount << " " << c.addCount);
        // The slot bytes hold two whole entries plus three stray bytes, and the stray bytes never
        // count as an entry. For example, {-1, INT_MAX} gives both entries to the add list,
        // because -1 takes no remove slots. {INT_MIN, 1} reads the negative count as no removes
        // and one add.
        auto pdu = this->received(c.removeCount, c.addCount, wireOf(A) + wireOf(B) + Bytes{9, 9, 9});
        EXPECT_EQ(pdu->numEntitiesToRemove(), c.removeCount);
        EXPECT_EQ(pdu->numEntitiesToAdd(), c.addCount);
        EXPECT_EQ(pdu->removeEntriesHeld(), c.removeHeld);
        EXPECT_EQ(pdu->addEntriesHeld(), c.addHeld);
        if (c.removeHeld > 0) {
            EXPECT_EQ(pdu->entityToRemove(0), A);
        }
        // The index just past the entries held reads as the null identifier.
        EXPECT_EQ(pdu->entityToRemove(c.removeHeld), OxEntityIdentifier::nullId());
        EXPECT_EQ(pdu->entityToAdd(c.addHeld), OxEntityIdentifier::nullId());

        Bytes before = bytesOf(*pdu);
        // Writes at that index fall outside the entries held and change no byte.
        pdu->setEntityToRemove(c.removeHeld, C);
        pdu->setEntityToAdd(c.addHeld, C);
        EXPECT_EQ(bytesOf(*pdu), before);

        OutputCapture capture;
        pdu->printData();
        int entryLines = 0;
        // Each entry is dumped with an empty label, so the number of unlabeled lines equals the
        // number of entries held.
        for (const OxDumpRecord& line : capture.dumps) entryLines += line.label.empty();
        EXPECT_EQ(entryLines, c.removeHeld + c.addHeld);
    }
}

// Resizing a record whose remove count lies moves only the entries held.
TYPED_TEST(EntityLists, CountSettersOnALyingRecordStayInsideIt) {
    auto pdu = this->received(1000, 0, wireOf(A) + wireOf(B));
    // Shrinking from the claimed 1000 keeps only the first held entry, A, and rewrites the count
    // to 1.
    pdu->setNumEntitiesToRemove(1);
    EXPECT_EQ(this->slots(*pdu), wireOf(A));
    EXPECT_EQ(pdu->numEntitiesToRemove(), 1);
    pdu->setNumEntitiesToRemove(3);
    // Growing to three entries inserts two zero slots at the front: 12 zero bytes, then A.
    EXPECT_EQ(this->slots(*pdu), zeros(12) + wireOf(A));

    auto huge = this->received(INT_MAX, 0, wireOf(A));
    Bytes before = bytesOf(*huge);
    // An INT_MAX remove count leaves no room that the add list could grow into, so the setter
    // refuses.
    huge->setNumEntitiesToAdd(1);
    EXPECT_EQ(bytesOf(*huge), before);
}

TYPED_TEST(EntityLists, AllIdentifierGettersShareOneCache) {
    TypeParam pdu;
    pdu.setNumEntitiesToRemove(1);
    pdu.setNumEntitiesToAdd(1);
    pdu.setEntityToRemove(0, A);
    pdu.setEntityToAdd(0, B);
    // The getters return a reference into one shared cache, so this reference changes when another
    // getter runs; callers must copy the identifier if they need it later.
    const OxEntityIdentifier& first = pdu.entityToRemove(0);
    EXPECT_EQ(first, A);
    pdu.entityToAdd(0);
    EXPECT_EQ(first, B);
}

// Growing past a caller's buffer moves the record to storage of its own.
TYPED_TEST(EntityLists, GrowingPastAHolderLeavesItsStorageAlone) {
    std::vector<unsigned char> storage(this->start + 20, 0xEE);
    // The holder offers start + 6 bytes, room for exactly one slot, out of storage filled with
    // 0xEE past that point.
    OxBufferPlaceHolder holder(storage.data(), this->start + 6);
    TypeParam pdu(&holder);
    pdu.setNumEntitiesToAdd(1);
    EXPECT_EQ(pdu.packet(), storage.data());
    // Three slots need start + 18 bytes, more than the holder has, so the record moves to its own
    // storage.
    pdu.setNumEntitiesToAdd(3);
    EXPECT_NE(pdu.packet(), storage.data());
    // Nothing past the holder's size is ever written.
    for (std::size_t i = this->start + 6; i < storage.size(); ++i) EXPECT_EQ(storage[i], 0xEE) << i;
    pdu.setEntityToAdd(2, C);
    EXPECT_EQ(pdu.entityToAdd(2), C);
}

TEST(ModelessVCPdu, PrimaryAndSecondaryShareTheListCache) {
    OxModelessVCPdu pdu;
    pdu.setPrimary(A);
    pdu.setSecondary(B);
    // Primary and secondary use the same cache as the list getters, so this reference shows B
    // after the next call.
    const OxEntityIdentifier& primary = pdu.primary();
    EXPECT_EQ(primary, A);
    pdu.secondary();
    EXPECT_EQ(primary, B);
}

TEST(ModelessVCPdu, DumpLabels) {
    OxModelessVCPdu pdu;
    pdu.setPrimary(A);
    pdu.setSecondary(B);
    pdu.setNumEntitiesToRemove(1);
    pdu.setNumEntitiesToAdd(1);
    pdu.setEntityToRemove(0, C);
    pdu.setEntityToAdd(0, D);
    OutputCapture capture;
    pdu.printData();
    const OxDumpRecord expected[] = {
        {"OxDumpString", "Primary:", "1:1:1"}, {"OxDumpString", "Secondary:", "2:2:2"},
        {"OxDumpInteger", "NumToRemove:", "1"}, {"OxDumpString", "", "3:3:3"},
        {"OxDumpInteger", "NumToAdd:", "1"},    {"OxDumpString", "", "4:4:4"},
    };
    // Four dumps come before the record's own six. The entries have empty labels and print as
    // site:host:entity.
    ASSERT_EQ(capture.dumps.size(), 4 + std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(capture.dumps[4 + i].function, expected[i].function) << i;
        EXPECT_EQ(capture.dumps[4 + i].label, expected[i].label) << i;
        EXPECT_EQ(capture.dumps[4 + i].value, expected[i].value) << i;
    }
}

TEST(ModelessVCPdu, HasNoTextForm) {
    OxModelessVCPdu pdu;
    pdu.setPrimary(A);
    pdu.setNumEntitiesToAdd(1);
    Bytes before = bytesOf(pdu);
    // The modeless record has no text form: its text is empty, and the parser leaves every byte as
    // it was.
    EXPECT_STREQ(pdu.string(), "");
    pdu.setFromString("0 0 1 1:1:1");
    EXPECT_EQ(bytesOf(pdu), before);
}

}  // namespace
