/*
 * Runs one child process through the states Off, Starting, Ready and Gone. The state says whether
 * the session still counts on the child, m_pid whether there is a process left to end; the two
 * change apart, so a child given up for registering late keeps its pid until it is reaped. No path
 * leads back to Off, which is why start works only once.
 */
#include "ProgmanLaunch.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <limits.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

namespace session {
namespace {

// How long a Program Manager has to end once asked, before it is killed.
constexpr Millis StopWaitMs = 1000;
// How often a starting program is looked at.
constexpr Millis StartingCheckMs = 50;

// The server blocks its stop signals and ignores SIGPIPE; the Program
// Manager must get them as any program does.
void resetSignals(posix_spawnattr_t& attributes)
{
    // A blocked mask and ignored signals survive exec. Without this the child would inherit
    // SIGTERM blocked, and stop would have to wait out its time and kill it.
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int signal : { SIGTERM, SIGINT, SIGHUP, SIGPIPE })
        sigaddset(&defaults, signal);
    ::posix_spawnattr_setsigmask(&attributes, &none);
    ::posix_spawnattr_setsigdefault(&attributes, &defaults);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
}

// posix_spawn, never a shell; nothing of the server's but its environment
// and its error output (the session's log) goes with it.
int spawnProgram(const std::string& program, pid_t& child)
{
    posix_spawn_file_actions_t files;
    posix_spawnattr_t attributes;
    // The posix_spawn calls return the error number instead of setting errno, so it is passed up
    // as the result.
    if (int failed = ::posix_spawn_file_actions_init(&files))
        return failed;
    if (int failed = ::posix_spawnattr_init(&attributes)) {
        ::posix_spawn_file_actions_destroy(&files);
        return failed;
    }
    ::posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_addclosefrom_np(&files, 3);
    ::posix_spawn_file_actions_addchdir_np(&files, "/");
    resetSignals(attributes);
    char* const argv[] = { const_cast<char*>("nubrik-progman"), nullptr };
    const int spawned = ::posix_spawn(&child, program.c_str(), &files, &attributes, argv, environ);
    ::posix_spawn_file_actions_destroy(&files);
    ::posix_spawnattr_destroy(&attributes);
    return spawned;
}

void sleepMillis(long millis)
{
    const timespec pause { millis / 1000, (millis % 1000) * 1000000L };
    ::nanosleep(&pause, nullptr);
}

}

ProgmanLaunch::ProgmanLaunch(std::string program, Millis registerWait)
    : m_program(std::move(program))
    , m_registerWait(registerWait)
{
}

ProgmanLaunch::~ProgmanLaunch() { stop(); }

void ProgmanLaunch::start(Millis now)
{
    if (m_program.empty() || m_state != State::Off)
        return;
    if (::access(m_program.c_str(), X_OK) != 0)
        return giveUp("cannot start " + m_program + " (" + std::strerror(errno) + ")");
    if (int failed = spawnProgram(m_program, m_pid)) {
        // After a failed spawn the pid's value is unspecified; 0 keeps stop from signalling a
        // stranger.
        m_pid = 0;
        return giveUp("cannot start " + m_program + " (" + std::strerror(failed) + ")");
    }
    m_state = State::Starting;
    m_deadline = now + m_registerWait;
}

void ProgmanLaunch::registered()
{
    // A window that appears after the wait is over does not bring the state back from Gone.
    if (m_state == State::Starting)
        m_state = State::Ready;
}

void ProgmanLaunch::lostConnection()
{
    // Giving up comes first, so the log tells of the lost connection before stop waits for the
    // child.
    giveUp("the Program Manager left the session");
    stop();
}

void ProgmanLaunch::check(Millis now)
{
    if (m_state != State::Starting && m_state != State::Ready)
        return;
    if (reaped())
        return giveUp("the Program Manager ended");
    if (m_state == State::Starting && now >= m_deadline)
        giveUp("the Program Manager did not register in time");
}

std::optional<Millis> ProgmanLaunch::nextCheck(Millis now) const
{
    if (m_state == State::Starting)
        return std::min(m_deadline, now + StartingCheckMs);
    return std::nullopt;
}

void ProgmanLaunch::stop()
{
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGTERM);
    // Up to 100 looks, 10 ms apart. The caller is blocked meanwhile, for about a second at worst
    // before the kill.
    for (Millis waited = 0; waited < StopWaitMs; waited += 10) {
        if (reaped())
            return;
        sleepMillis(10);
    }
    ::kill(m_pid, SIGKILL);
    ::waitpid(m_pid, nullptr, 0);
    m_pid = 0;
}

void ProgmanLaunch::giveUp(const std::string& why)
{
    // Only the first reason is told; a program that never registered and
    // then ends is one story.
    if (m_state != State::Gone)
        std::fprintf(stderr, "nubrik-session: %s; the session goes on without a Program Manager\n", why.c_str());
    m_state = State::Gone;
}

bool ProgmanLaunch::reaped()
{
    if (m_pid <= 0)
        return true;
    pid_t waited = ::waitpid(m_pid, nullptr, WNOHANG);
    // 0 means the child still runs. Its pid or an error both mean there is nothing left to wait
    // for, and m_pid is cleared so that no later signal hits a process that was given the same
    // number.
    if (waited == 0)
        return false;
    m_pid = 0;
    return true;
}

std::string progmanBesideExecutable()
{
    char path[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return "nubrik-progman";
    // readlink adds no terminating zero, so the length comes from n. "/opt/bin/nubrik-session"
    // gives "/opt/bin/nubrik-progman".
    std::string self(path, static_cast<size_t>(n));
    return self.substr(0, self.rfind('/') + 1) + "nubrik-progman";
}

}
