/*
 * Starts a program through two forks, so that it is no child of this process and has a session of
 * its own. The middle process exits at once and is reaped here; the grandchild calls exec and
 * sends errno through a pipe if that fails. The caller waits until the pipe tells how the exec
 * went.
 */
#include "system/ProcessStart.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {

namespace {

constexpr const char* showVariable = "NUBRIK_SHOW_COMMAND=";

std::vector<std::string> environmentWithShowCommand(int showCommand)
{
    std::vector<std::string> environment;
    for (char** entry = environ; entry && *entry; ++entry) {
        // An inherited show command is dropped, so the program finds just the one appended below.
        if (std::strncmp(*entry, showVariable, std::strlen(showVariable)) != 0)
            environment.emplace_back(*entry);
    }
    environment.push_back(showVariable + std::to_string(showCommand));
    return environment;
}

// The pointers lead into the strings of words, which must stay alive and unchanged until the exec.
// The closing null marks the end of the array for execve.
std::vector<char*> pointersTo(std::vector<std::string>& words)
{
    std::vector<char*> pointers;
    for (std::string& word : words)
        pointers.push_back(word.data());
    pointers.push_back(nullptr);
    return pointers;
}

// The grandchild tells its exec's error through the pipe; an exec that
// works closes the pipe (close-on-exec) with nothing written.
int readStartError(int pipe)
{
    int error = 0;
    ssize_t got;
    do
        got = ::read(pipe, &error, sizeof error);
    while (got < 0 && errno == EINTR);
    return got == static_cast<ssize_t>(sizeof error) ? error : 0;
}

}  // namespace

int startDetached(const std::vector<std::string>& argv, int showCommand)
{
    if (argv.empty())
        return ENOENT;
    // Everything is prepared before fork: between fork and exec only
    // async-signal-safe calls may run (the desktop backend has threads).
    std::vector<std::string> words = argv;
    std::vector<std::string> environment = environmentWithShowCommand(showCommand);
    std::vector<char*> arguments = pointersTo(words);
    std::vector<char*> variables = pointersTo(environment);
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return errno;

    const pid_t child = ::fork();
    if (child < 0) {
        const int error = errno;
        ::close(report[0]);
        ::close(report[1]);
        return error;
    }
    if (child == 0) {
        ::close(report[0]);
        // _exit rather than exit: the exit handlers and unflushed stdio buffers copied from the
        // parent must not run or be written twice.
        if (::fork() != 0)
            ::_exit(0);
        ::setsid();
        ::execve(arguments[0], arguments.data(), variables.data());
        const int error = errno;
        ssize_t written = ::write(report[1], &error, sizeof error);
        (void)written;
        ::_exit(127);
    }
    ::close(report[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // The parent's write end has to be closed before this read; otherwise the pipe would never
    // reach its end after an exec that works.
    const int error = readStartError(report[0]);
    ::close(report[0]);
    return error;
}

}  // namespace platform
