// SPDX-License-Identifier: MIT
#include <ts/list.h>

OxList::~OxList() {
    while (myFirst) remove(myFirst);
}

// When the list is empty, myLast is null, so insertAfter puts the new item at the front.
OxListItem* OxList::add(void* data) { return insertAfter(myLast, data); }

// A null item inserts at the front; myFirst or myLast is moved whenever the new item becomes an
// end.
OxListItem* OxList::insertAfter(OxListItem* item, void* data) {
    OxListItem* added = new OxListItem(data);
    added->myPrev = item;
    added->myNext = item ? item->myNext : myFirst;
    if (added->myNext) added->myNext->myPrev = added;
    else myLast = added;
    if (item) item->myNext = added;
    else myFirst = added;
    ++myCount;
    return added;
}

void* OxList::remove(OxListItem* item) {
    // A null item changes nothing; otherwise the item must belong to this list, and its data comes
    // back for the caller to free.
    if (!item) return nullptr;
    if (item->myPrev) item->myPrev->myNext = item->myNext;
    else myFirst = item->myNext;
    if (item->myNext) item->myNext->myPrev = item->myPrev;
    else myLast = item->myPrev;
    void* data = item->myData;
    delete item;
    --myCount;
    return data;
}

OxListItem* OxList::find(const void* data) const {
    // Compares pointers only and returns the first match.
    for (OxListItem* item = myFirst; item; item = item->myNext)
        if (item->myData == data) return item;
    return nullptr;
}
