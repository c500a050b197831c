// Global memory and global atoms.
#include "platform/System.h"

#include "system/AtomTable.h"
#include "system/GlobalMemory.h"

#include <algorithm>
#include <cstring>

using platform::AtomTable;
using platform::GlobalMemory;

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes)
{
    return GlobalMemory::instance().allocate(flags, bytes);
}

void* GlobalLock(HGLOBAL block)
{
    return GlobalMemory::instance().lock(block);
}

BOOL GlobalUnlock(HGLOBAL block)
{
    return GlobalMemory::instance().unlock(block) ? TRUE : FALSE;
}

// 0 on success, the handle when it named no block.
HGLOBAL GlobalFree(HGLOBAL block)
{
    return GlobalMemory::instance().free(block) ? 0 : block;
}

DWORD GlobalSize(HGLOBAL block)
{
    return GlobalMemory::instance().size(block);
}

ATOM GlobalAddAtom(LPCSTR name)
{
    return name ? AtomTable::instance().add(name) : 0;
}

ATOM GlobalFindAtom(LPCSTR name)
{
    return name ? AtomTable::instance().find(name) : 0;
}

ATOM GlobalDeleteAtom(ATOM atom)
{
    return AtomTable::instance().remove(atom);
}

UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, int size)
{
    const auto name = AtomTable::instance().name(atom);
    if (!name || buffer == nullptr || size <= 0)
        return 0;
    const size_t length = std::min(name->size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, name->data(), length);
    buffer[length] = '\0';
    return static_cast<UINT>(length);
}
