// SPDX-License-Identifier: MIT
#include <lookoutcontrol/view/entityListSlots.h>

#include <ts/dump.h>

#include <algorithm>

// ListsAt is the template parameter; this file instantiates it as 60 and 48.
template <int ListsAt>
int OxEntityListVCPdu<ListsAt>::removeSlots() const {
    // A negative count, including the -1 that setNumEntitiesToRemove accepts, counts as no slots.
    return std::max(numEntitiesToRemove(), 0);
}

template <int ListsAt>
int OxEntityListVCPdu<ListsAt>::addSlots() const {
    return std::max(numEntitiesToAdd(), 0);
}

template <int ListsAt>
int OxEntityListVCPdu<ListsAt>::slotsInRecord() const {
    // Counts the whole entries that fit after ListStart and ignores a trailing partial entry. For
    // example, a length of ListStart + 2*EntrySize + 3 gives 2.
    return length() < ListStart ? 0 : (length() - ListStart) / EntrySize;
}

template <int ListsAt>
int OxEntityListVCPdu<ListsAt>::removeEntriesHeld() const {
    // Remove entries come first, so they claim slots before add entries.
    return std::min(removeSlots(), slotsInRecord());
}

template <int ListsAt>
int OxEntityListVCPdu<ListsAt>::addEntriesHeld() const {
    // Add entries get only the slots left over. For example, counts of 3 to remove and 4 to add
    // with 5 slots give 3 remove entries and 2 add entries held.
    return std::min(addSlots(), slotsInRecord() - removeEntriesHeld());
}

// Offsets are computed in 64 bits: received counts may be anything.
template <int ListsAt>
int OxEntityListVCPdu<ListsAt>::slotOffset(long long slot) const {
    // -1 marks a slot outside the record.
    if (slot < 0 || slot >= slotsInRecord()) return -1;
    return int(ListStart + EntrySize * slot);
}

template <int ListsAt>
const OxEntityIdentifier& OxEntityListVCPdu<ListsAt>::cachedId(const OxEntityIdentifier& id) const {
    return myIdCache.keep(id);
}

template <int ListsAt>
const OxEntityIdentifier& OxEntityListVCPdu<ListsAt>::entityToRemove(int index) const {
    // The index is checked against the declared count before the slot is located. An index out of
    // range gives offset -1, and get returns its default.
    int offset = index >= 0 && index < removeSlots() ? slotOffset(index) : -1;
    return cachedId(get(Entry{offset}, OxEntityIdentifier()));
}

template <int ListsAt>
const OxEntityIdentifier& OxEntityListVCPdu<ListsAt>::entityToAdd(int index) const {
    // Add entries follow every remove slot. The sum is done in long long, so a huge received
    // remove count cannot wrap.
    int offset = index >= 0 && index < addSlots() ? slotOffset(removeSlots() + (long long)index) : -1;
    return cachedId(get(Entry{offset}, OxEntityIdentifier()));
}

template <int ListsAt>
void OxEntityListVCPdu<ListsAt>::setEntityToRemove(int index, const OxEntityIdentifier& id) {
    if (index >= 0 && index < removeSlots()) set(Entry{slotOffset(index)}, id);
}

template <int ListsAt>
void OxEntityListVCPdu<ListsAt>::setEntityToAdd(int index, const OxEntityIdentifier& id) {
    if (index >= 0 && index < addSlots())
        set(Entry{slotOffset(removeSlots() + (long long)index)}, id);
}

// The slots to open or close are counted from the remove entries the record
// really holds, so a lying received count never moves bytes that are not
// there.
template <int ListsAt>
void OxEntityListVCPdu<ListsAt>::setNumEntitiesToRemove(int count) {
    // -1 is stored as given but opens no slots. A record too short to hold ListStart is left
    // unchanged.
    if (count < -1 || length() < ListStart) return;
    long long held = removeEntriesHeld();
    long long wanted = std::max(count, 0);
    if (wanted > held) {
        // For example, with 2 entries held and 5 wanted, 3 entries' worth of bytes are inserted at
        // ListStart, which moves every existing entry back.
        long long grow = EntrySize * (wanted - held);
        // If growth would pass MaxLength or the insert fails, the count is not changed.
        if (length() + grow > MaxLength || !insertBytes(ListStart, int(grow))) return;
    } else if (wanted < held) {
        // Shrinking deletes from just after the kept remove entries, so the add entries close up
        // behind them.
        if (!deleteBytes(int(ListStart + EntrySize * wanted), int(EntrySize * (held - wanted)))) return;
    }
    set(RemoveCount, count);
}

template <int ListsAt>
void OxEntityListVCPdu<ListsAt>::setNumEntitiesToAdd(int count) {
    // A negative add count, or a record too short to hold ListStart, changes nothing.
    if (count < 0 || length() < ListStart) return;
    // The new length holds exactly the remove slots plus count add slots, computed in 64 bits
    // before MaxLength is checked.
    long long newLength = ListStart + EntrySize * ((long long)removeSlots() + count);
    if (newLength > MaxLength || !changeSize(int(newLength))) return;
    set(AddCount, count);
}

template <int ListsAt>
void OxEntityListVCPdu<ListsAt>::printEntityLists() const {
    OxDumpInteger("NumToRemove:", numEntitiesToRemove());
    // The loops run only over entries the record holds, however large the printed counts are.
    for (int i = 0, held = removeEntriesHeld(); i < held; ++i) OxDumpString("", entityToRemove(i).string());
    OxDumpInteger("NumToAdd:", numEntitiesToAdd());
    for (int i = 0, held = addEntriesHeld(); i < held; ++i) OxDumpString("", entityToAdd(i).string());
}

// Explicit instantiations for the two list starts used, 60 and 48.
template class OxEntityListVCPdu<60>;
template class OxEntityListVCPdu<48>;
