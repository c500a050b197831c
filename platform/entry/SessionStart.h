// Reaching the session while the backend starts. Starting the server when
// none runs, connecting, greeting it and leasing the first window handles
// each wait for another process, which on a busy machine may take a while;
// on a thread of their own they overlap the desktop's start, the longest
// part of a program's start-up, instead of adding to it.
#pragma once

#include "session/SessionLink.h"

#include <memory>
#include <thread>

class SessionStart {
public:
    // Starts reaching the session.
    void begin();
    // Waits until it was reached (or not: null, the program runs alone).
    std::unique_ptr<platform::SessionLink> take();

private:
    std::jthread m_thread;
    std::unique_ptr<platform::SessionLink> m_reached;
};
