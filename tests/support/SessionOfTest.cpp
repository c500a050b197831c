/*
 * Builds the session in a temporary runtime folder: the constructor sets the environment first,
 * then launches the server and joins it; the destructor deletes the folder.
 */
#include "support/SessionOfTest.h"

#include "layer/Layer.h"
#include "session/ServerLauncher.h"

#include <cstdlib>
#include <filesystem>

SessionOfTest::SessionOfTest(const std::string& serverProgram)
{
    char pattern[] = "/tmp/nubrik-session-of-test-XXXXXX";
    if (!mkdtemp(pattern))
        return;
    m_runtime = pattern;
    setenv("XDG_RUNTIME_DIR", m_runtime.c_str(), 1);
    // No display: the session is the test's alone, whatever desktop it runs on.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    // If the launch fails, no join is tried and joined() is false.
    m_joined = session::launchServer(serverProgram) && platform::joinSession(platform::SessionServer::Started);
}

SessionOfTest::~SessionOfTest()
{
    std::error_code ignored;
    if (!m_runtime.empty())
        std::filesystem::remove_all(m_runtime, ignored);
}
