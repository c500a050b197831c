// A session of the test's own, for a test whose process takes part in a
// session with real programs: a runtime folder of its own, the real
// session server started (and with it the session's Program Manager), and
// this process joined to it before its first window. The session ends
// once the layer has shut down and the server's linger time is over.
#pragma once

#include <string>

class SessionOfTest {
public:
    // Call after the layer is installed and before any window is made.
    explicit SessionOfTest(const std::string& serverProgram);
    ~SessionOfTest();
    SessionOfTest(const SessionOfTest&) = delete;
    SessionOfTest& operator=(const SessionOfTest&) = delete;

    bool joined() const { return m_joined; }
    const std::string& runtimeFolder() const { return m_runtime; }

private:
    std::string m_runtime;
    bool m_joined { false };
};
