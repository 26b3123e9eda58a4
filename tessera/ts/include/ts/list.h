// SPDX-License-Identifier: MIT
#ifndef TS_LIST_H
#define TS_LIST_H

// The toolkit's list of untyped pointers. The list owns its items, never
// the data they point to.
class OxListItem {
public:
    OxListItem* next() const { return myNext; }
    void* data() const { return myData; }
private:
    friend class OxList;
    explicit OxListItem(void* data) : myData(data) {}
    void* myData;
    OxListItem* myPrev = nullptr;
    OxListItem* myNext = nullptr;
};

class OxList {
public:
    OxList() = default;
    OxList(const OxList&) = delete;
    OxList& operator=(const OxList&) = delete;
    ~OxList();

    OxListItem* first() const { return myFirst; }
    OxListItem* last() const { return myLast; }
    int count() const { return myCount; }
    // Appends after the last item.
    OxListItem* add(void* data);
    // Inserts after the given item; a null item inserts at the front.
    OxListItem* insertAfter(OxListItem* item, void* data);
    // Unlinks and frees the item; returns its data.
    void* remove(OxListItem* item);
    // The first item holding the given data, or null.
    OxListItem* find(const void* data) const;

private:
    OxListItem* myFirst = nullptr;
    OxListItem* myLast = nullptr;
    int myCount = 0;
};

#endif
