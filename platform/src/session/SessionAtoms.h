// The global atom table of a program in a session: every atom lives in the
// session server, so an atom added here names the same string in every
// program. Should the server go, the program carries on with a table of
// its own, as a program alone does.
#pragma once

#include "session/SessionConnection.h"
#include "system/AtomTable.h"

namespace platform {

class SessionAtoms : public AtomTable {
public:
    explicit SessionAtoms(session::SessionConnection& connection) : m_connection(connection) { }

    ATOM add(std::string_view name) override;
    ATOM find(std::string_view name) const override;
    ATOM remove(ATOM atom) override;
    std::optional<std::string> name(ATOM atom) const override;

private:
    session::SessionConnection& m_connection;
};

}  // namespace platform
