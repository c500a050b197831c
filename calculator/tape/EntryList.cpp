/*
 * Keeps nodes around borrowed entries, with one cursor shared by walks and removals, so a nested
 * walk disturbs the outer one.
 */
#include "tape/EntryList.h"

EntryList::~EntryList()
{
    Node* node = m_head;
    while (node) {
        Node* next = node->next;
        delete node;
        node = next;
    }
}

TapeEntry* EntryList::first()
{
    m_cursor = m_head;
    return current();
}

TapeEntry* EntryList::last()
{
    m_cursor = m_tail;
    return current();
}

TapeEntry* EntryList::next()
{
    if (m_cursor)
        m_cursor = m_cursor->next;
    return current();
}

TapeEntry* EntryList::current()
{
    return m_cursor ? m_cursor->item : nullptr;
}

// Leaves the cursor alone: after filling a new list, current() is still null until first() or
// last() sets it.
void EntryList::append(TapeEntry* item)
{
    Node* node = new Node { nullptr, m_tail, item };
    if (m_tail)
        m_tail->next = node;
    else
        m_head = node;
    m_tail = node;
    ++m_count;
}

TapeEntry* EntryList::removeAt(Move how)
{
    switch (how) {
    case Move::First: first(); break;
    case Move::Last: last(); break;
    case Move::Next: next(); break;
    case Move::Current: break;
    }
    Node* node = m_cursor;
    if (!node)
        return nullptr;
    if (node->prev)
        node->prev->next = node->next;
    else
        m_head = node->next;
    if (node->next)
        node->next->prev = node->prev;
    else
        m_tail = node->prev;
    // Stepping on before the delete lets a deleting walk go on with current(): removing B from A,
    // B, C leaves C, which next() would skip.
    m_cursor = node->next;
    TapeEntry* item = node->item;
    delete node;
    --m_count;
    return item;
}
