// nubrik-session: the session server of one user's display. Started by the
// first program that finds none; exits a short while after the last program
// has left. It opens no display.
#include "AddressClaim.h"
#include "ServerSettings.h"
#include "SessionServer.h"
#include "session/ServerLauncher.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

int main(int argc, char** argv)
{
    using namespace session;
    // Started by a program: the first process ends at once (the program
    // waits for that), the second serves, the program's child no more.
    if (argc > 1 && std::strcmp(argv[1], DetachArgument) == 0) {
        pid_t server = ::fork();
        if (server < 0)
            return 1;
        if (server > 0)
            ::_exit(0);
    }
    // The server has no terminal of its own; its notes go to a log file
    // when one is named, each as soon as it is written (a reopened stream
    // would keep them until the server ends).
    if (const char* log = std::getenv("NUBRIK_SESSION_LOG"); log && *log) {
        if (std::freopen(log, "a", stderr))
            std::setvbuf(stderr, nullptr, _IOLBF, 0);
    }

    Result<SessionAddress> address = sessionAddress();
    if (!address) {
        std::fprintf(stderr, "nubrik-session: %s\n", address.error().c_str());
        return 1;
    }
    Claim claim = claimAddress(*address);
    if (claim.outcome == ClaimOutcome::AlreadyServed)
        return 0;
    if (claim.outcome == ClaimOutcome::Failed) {
        std::fprintf(stderr, "nubrik-session: %s\n", claim.error.c_str());
        return 1;
    }
    SessionServer server(ServerSettings::fromEnvironment(), *address, std::move(claim.address));
    server.run();
    return 0;
}
