// Global memory and global atoms.
#include "platform/System.h"

#include "system/AtomTable.h"
#include "system/GlobalMemory.h"

#include <algorithm>
#include <cstring>

using platform::AtomTable;
using platform::GlobalMemory;

// The table is looked up on each call, so the running layer's session decides where the block
// lives.
HGLOBAL GlobalAlloc(UINT flags, DWORD bytes)
{
    return GlobalMemory::current().allocate(flags, bytes);
}

void* GlobalLock(HGLOBAL block)
{
    return GlobalMemory::current().lock(block);
}

BOOL GlobalUnlock(HGLOBAL block)
{
    // FALSE is also the normal answer when the last lock goes, so it does not by itself mean an
    // error.
    return GlobalMemory::current().unlock(block) ? TRUE : FALSE;
}

// 0 on success, the handle when it named no block.
HGLOBAL GlobalFree(HGLOBAL block)
{
    return GlobalMemory::current().free(block) ? 0 : block;
}

DWORD GlobalSize(HGLOBAL block)
{
    return GlobalMemory::current().size(block);
}

ATOM GlobalAddAtom(LPCSTR name)
{
    return name ? AtomTable::current().add(name) : 0;
}

ATOM GlobalFindAtom(LPCSTR name)
{
    return name ? AtomTable::current().find(name) : 0;
}

ATOM GlobalDeleteAtom(ATOM atom)
{
    return AtomTable::current().remove(atom);
}

UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, int size)
{
    const auto name = AtomTable::current().name(atom);
    // With an unknown atom, no buffer or no room, the buffer stays untouched.
    if (!name || buffer == nullptr || size <= 0)
        return 0;
    // One byte is kept for the terminator: with size 4, "Hello" is cut to "Hel" and the result is
    // 3.
    const size_t length = std::min(name->size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, name->data(), length);
    buffer[length] = '\0';
    return static_cast<UINT>(length);
}
