// The server's notion of now: a monotonic clock, in milliseconds.
#pragma once

#include <chrono>
#include <cstdint>

namespace session {

using Millis = int64_t;

inline Millis nowMillis()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Identifies one connection for the server's whole life; never reused, so a
// late answer from a connection that has gone can be recognised.
using ConnectionId = uint32_t;

}
