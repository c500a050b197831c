// Global memory of a program in a session. A GMEM_DDESHARE block lives in a
// memory file the session server keeps, under a handle of the shared range:
// another program that locks the same handle maps the same bytes. Every
// other block stays in this process, as when the program runs alone.
#pragma once

#include "session/SessionConnection.h"
#include "system/GlobalMemory.h"

#include <map>

namespace platform {

class SessionMemory : public GlobalMemory {
public:
    explicit SessionMemory(session::SessionConnection& connection) : m_connection(connection) { }

    HGLOBAL allocate(UINT flags, DWORD bytes) override;
    void* lock(HGLOBAL block) override;
    bool unlock(HGLOBAL block) override;
    bool free(HGLOBAL block) override;
    bool exists(HGLOBAL block) const override;
    DWORD size(HGLOBAL block) const override;
    std::string_view bytes(HGLOBAL block) const override;

private:
    session::SessionConnection& m_connection;
    // How often this program holds each shared block locked.
    std::map<HGLOBAL, int> m_locks;
};

}  // namespace platform
