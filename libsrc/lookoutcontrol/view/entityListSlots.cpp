#include <lookoutcontrol/view/entityListSlots.h>

#include <ts/dump.h>

#include <algorithm>

template <int RemoveCount>
OxEntityListVCPdu<RemoveCount>::~OxEntityListVCPdu() = default;

template <int RemoveCount>
int OxEntityListVCPdu<RemoveCount>::removeSlots() const {
    return std::max(numEntitiesToRemove(), 0);
}

template <int RemoveCount>
int OxEntityListVCPdu<RemoveCount>::addSlots() const {
    return std::max(numEntitiesToAdd(), 0);
}

template <int RemoveCount>
int OxEntityListVCPdu<RemoveCount>::slotsInRecord() const {
    return length() < ListStart ? 0 : (length() - ListStart) / EntrySize;
}

template <int RemoveCount>
int OxEntityListVCPdu<RemoveCount>::removeEntriesHeld() const {
    return std::min(removeSlots(), slotsInRecord());
}

template <int RemoveCount>
int OxEntityListVCPdu<RemoveCount>::addEntriesHeld() const {
    return std::min(addSlots(), slotsInRecord() - removeEntriesHeld());
}

// Offsets are computed in 64 bits: received counts may be anything.
template <int RemoveCount>
int OxEntityListVCPdu<RemoveCount>::slotOffset(long long slot) const {
    if (slot < 0 || slot >= slotsInRecord()) return -1;
    return int(ListStart + EntrySize * slot);
}

template <int RemoveCount>
const OxEntityIdentifier& OxEntityListVCPdu<RemoveCount>::cachedId(const OxEntityIdentifier& id) const {
    myIdCache = id;
    return myIdCache;
}

template <int RemoveCount>
const OxEntityIdentifier& OxEntityListVCPdu<RemoveCount>::entityToRemove(int index) const {
    int offset = index >= 0 && index < removeSlots() ? slotOffset(index) : -1;
    return cachedId(fieldValue<OxNetEntityIdentifier>(offset, OxEntityIdentifier()));
}

template <int RemoveCount>
const OxEntityIdentifier& OxEntityListVCPdu<RemoveCount>::entityToAdd(int index) const {
    int offset = index >= 0 && index < addSlots() ? slotOffset(removeSlots() + (long long)index) : -1;
    return cachedId(fieldValue<OxNetEntityIdentifier>(offset, OxEntityIdentifier()));
}

template <int RemoveCount>
void OxEntityListVCPdu<RemoveCount>::setEntityToRemove(int index, const OxEntityIdentifier& id) {
    if (index >= 0 && index < removeSlots()) setFieldValue<OxNetEntityIdentifier>(slotOffset(index), id);
}

template <int RemoveCount>
void OxEntityListVCPdu<RemoveCount>::setEntityToAdd(int index, const OxEntityIdentifier& id) {
    if (index >= 0 && index < addSlots())
        setFieldValue<OxNetEntityIdentifier>(slotOffset(removeSlots() + (long long)index), id);
}

// The slots to open or close are counted from the remove entries the record
// really holds, so a lying received count never moves bytes that are not
// there.
template <int RemoveCount>
void OxEntityListVCPdu<RemoveCount>::setNumEntitiesToRemove(int count) {
    if (count < -1 || length() < ListStart) return;
    long long held = removeEntriesHeld();
    long long wanted = std::max(count, 0);
    if (wanted > held) {
        long long grow = EntrySize * (wanted - held);
        if (length() + grow > MaxLength || !insertBytes(ListStart, int(grow))) return;
    } else if (wanted < held) {
        if (!deleteBytes(int(ListStart + EntrySize * wanted), int(EntrySize * (held - wanted)))) return;
    }
    setFieldValue<OxNetInt32>(RemoveCountOffset, count);
}

template <int RemoveCount>
void OxEntityListVCPdu<RemoveCount>::setNumEntitiesToAdd(int count) {
    if (count < 0 || length() < ListStart) return;
    long long newLength = ListStart + EntrySize * ((long long)removeSlots() + count);
    if (newLength > MaxLength || !changeSize(int(newLength))) return;
    setFieldValue<OxNetInt32>(AddCountOffset, count);
}

template <int RemoveCount>
void OxEntityListVCPdu<RemoveCount>::printEntityLists() const {
    OxDumpInteger("NumToRemove:", numEntitiesToRemove());
    for (int i = 0, held = removeEntriesHeld(); i < held; ++i) OxDumpString("", entityToRemove(i).string());
    OxDumpInteger("NumToAdd:", numEntitiesToAdd());
    for (int i = 0, held = addEntriesHeld(); i < held; ++i) OxDumpString("", entityToAdd(i).string());
}

template class OxEntityListVCPdu<60>;
template class OxEntityListVCPdu<48>;
