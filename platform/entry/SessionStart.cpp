/*
 * The thread begun here alone writes m_reached until take() joins it, so the move cannot race;
 * without begin(), take() returns null at once.
 */
#include "SessionStart.h"

#include "layer/Layer.h"
#include "session/SessionConnection.h"

void SessionStart::begin()
{
    m_thread = std::jthread([this] {
        const bool started = session::startServerEarly() == session::StartServer::AlreadyStarted;
        m_reached = platform::reachSession(started ? platform::SessionServer::Started : platform::SessionServer::Running);
    });
}

std::unique_ptr<platform::SessionLink> SessionStart::take()
{
    if (m_thread.joinable())
        m_thread.join();
    return std::move(m_reached);
}
