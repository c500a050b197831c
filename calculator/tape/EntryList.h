// A doubly linked list of tape entries with a cursor. It does not own its
// items: whoever removes an entry from the tape's own list frees it.
#pragma once

#include "platform/Types.h"

class TapeEntry;

class EntryList {
public:
    enum class Move { First, Last, Next, Current };

    EntryList() = default;
    ~EntryList();
    EntryList(const EntryList&) = delete;
    EntryList& operator=(const EntryList&) = delete;

    // Each moves the cursor and returns its item, or null.
    TapeEntry* first();
    TapeEntry* last();
    TapeEntry* next();
    TapeEntry* current();

    void append(TapeEntry* item);
    // Moves the cursor as told, unlinks the node there (the cursor goes to
    // its successor) and returns its item; null when there is none.
    TapeEntry* removeAt(Move how);
    WORD count() const { return m_count; }

private:
    struct Node {
        Node* next;
        Node* prev;
        TapeEntry* item;
    };
    Node* m_cursor { nullptr };
    Node* m_head { nullptr };
    WORD m_count { 0 };
    Node* m_tail { nullptr };
};
