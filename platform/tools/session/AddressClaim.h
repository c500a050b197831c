// Becoming the session's server. The lock file decides which of several
// servers started at once serves: the one holding it binds the socket
// (removing a stale one first) and keeps the lock until it has removed the
// socket again at exit. The others see a server answer and leave.
#pragma once

#include "session/Result.h"
#include "session/SessionAddress.h"
#include "session/UniqueFd.h"

namespace session {

struct ClaimedAddress {
    UniqueFd lock;
    UniqueFd listener;
};

enum class ClaimOutcome { Claimed, AlreadyServed, Failed };

struct Claim {
    ClaimOutcome outcome = ClaimOutcome::Failed;
    ClaimedAddress address;
    std::string error;
};

Claim claimAddress(const SessionAddress& address);

}
