/*
 * Makes this process the one server of a session address, or reports that another already is. The
 * lock file decides: only its holder removes the old socket file and binds a new one. While the
 * lock is taken, a connection attempt tells a working server from one that is leaving. The lock is
 * returned with the listener and must stay open while the server runs, since closing it lets
 * another server in.
 */
#include "AddressClaim.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>

namespace session {
namespace {

sockaddr_un socketAddress(const std::string& path)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // The terminator is copied too, so path must be shorter than sun_path.
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

bool someoneServes(const std::string& path)
{
    UniqueFd probe(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0));
    sockaddr_un address = socketAddress(path);
    return probe && ::connect(probe.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
}

// Reads errno, so it must be called before anything else can change it.
Claim failed(const std::string& what)
{
    return Claim { ClaimOutcome::Failed, {}, what + ": " + std::strerror(errno) };
}

}

Claim claimAddress(const SessionAddress& address)
{
    UniqueFd lock(::open(address.lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!lock)
        return failed("cannot open " + address.lockPath);

    // A server that is leaving still holds the lock for a moment after it
    // removed its socket, so the lock is waited for; a server that answers
    // means the race was lost.
    constexpr int attempts = 500;
    for (int attempt = 0;; ++attempt) {
        if (::flock(lock.get(), LOCK_EX | LOCK_NB) == 0)
            break;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return failed("cannot lock " + address.lockPath);
        if (someoneServes(address.socketPath))
            return Claim { ClaimOutcome::AlreadyServed, {}, {} };
        // Reached after 500 waits of 10 ms, about five seconds.
        if (attempt == attempts)
            return Claim { ClaimOutcome::Failed, {}, "the session's lock stays taken" };
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    ::unlink(address.socketPath.c_str());
    UniqueFd listener(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!listener)
        return failed("cannot make a socket");
    sockaddr_un socketName = socketAddress(address.socketPath);
    // bind creates the socket file under the umask, and 077 leaves access to the owner alone. The
    // umask belongs to the whole process, so it is put back at once.
    mode_t previous = ::umask(077);
    int bound = ::bind(listener.get(), reinterpret_cast<sockaddr*>(&socketName), sizeof socketName);
    ::umask(previous);
    if (bound != 0)
        return failed("cannot bind " + address.socketPath);
    if (::listen(listener.get(), 64) != 0)
        return failed("cannot listen on " + address.socketPath);
    return Claim { ClaimOutcome::Claimed, ClaimedAddress { std::move(lock), std::move(listener) }, {} };
}

}
