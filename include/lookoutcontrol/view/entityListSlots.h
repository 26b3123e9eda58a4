// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_ENTITYLISTSLOTS_H
#define LOOKOUTCONTROL_ENTITYLISTSLOTS_H

#include <lookoutcontrol/returnSlot.h>
#include <lookoutcontrol/lookoutControlPdu.h>

// The two entity lists that end the group and modeless records: a remove
// count and an add count (OxNetInt32 each), then 6-byte slots of
// OxNetEntityIdentifier, the remove entries first and the add entries after
// them. A remove count of -1 stands for every current member and takes no
// slots.
//
// Received counts are not trusted: a negative count takes no slots, and an
// entry whose slot lies outside the record reads the null identifier and is
// not written. The count setters keep the record within 65535 bytes and
// never cut into its fixed part; a count they refuse leaves the record
// unchanged.
template <int ListsAt>
class OxEntityListVCPdu : public OxLookoutControlPdu {
public:
    static constexpr OxRecordField<OxNetInt32> RemoveCount{ListsAt};
    static constexpr OxRecordField<OxNetInt32> AddCount{ListsAt + 4};
    // Where the counts sit, for code that lays out bytes around them.
    static constexpr int RemoveCountOffset = RemoveCount.offset;
    static constexpr int AddCountOffset = AddCount.offset;
    static constexpr int ListStart = ListsAt + 8;  // the slots
    using Entry = OxRecordField<OxNetEntityIdentifier>;  // a slot, placed by its index
    static constexpr int EntrySize = Entry::width;

    ~OxEntityListVCPdu() override = default;

protected:
    using OxLookoutControlPdu::OxLookoutControlPdu;

public:

    // The stored counts, -1 included, as received.
    int numEntitiesToRemove() const { return get(RemoveCount, 0); }
    int numEntitiesToAdd() const { return get(AddCount, 0); }
    // Resizes the remove list: slots open at the list start (current entries
    // move back) or close from index count on; the add entries keep their
    // indexes. Accepts -1 or more.
    void setNumEntitiesToRemove(int count);
    // Sizes the record to the list start plus the remove slots and count add
    // slots, keeping every byte before the new end. Accepts 0 or more.
    void setNumEntitiesToAdd(int count);

    // Every identifier getter of the message shares one cache.
    const OxEntityIdentifier& entityToRemove(int index) const;
    const OxEntityIdentifier& entityToAdd(int index) const;
    void setEntityToRemove(int index, const OxEntityIdentifier& id);
    void setEntityToAdd(int index, const OxEntityIdentifier& id);

    // The entries the record really holds: no more than its counts claim and
    // its bytes carry.
    int removeEntriesHeld() const;
    int addEntriesHeld() const;

protected:
    OxEntityListVCPdu() = default;

    // "NumToRemove:", a line per remove entry held, "NumToAdd:", a line per
    // add entry held.
    void printEntityLists() const;

    // The shared identifier cache, filled with id; returned.
    const OxEntityIdentifier& cachedId(const OxEntityIdentifier& id) const;

private:
    int removeSlots() const;
    int addSlots() const;
    int slotsInRecord() const;
    // The offset of slot, or -1 when it does not lie wholly inside the record.
    int slotOffset(long long slot) const;

    mutable OxReturnSlot<OxEntityIdentifier> myIdCache;
};

// The group record's lists follow its scalars; the modeless record's its
// two entities.
extern template class OxEntityListVCPdu<60>;
extern template class OxEntityListVCPdu<48>;

#endif
