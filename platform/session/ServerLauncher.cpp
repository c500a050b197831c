#include "ServerLauncher.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace session {

bool launchServer(const std::string& program)
{
    if (::access(program.c_str(), X_OK) != 0)
        return false;
    // Everything the children use is prepared before fork: between fork and
    // exec only async-signal-safe calls may run (the program may have threads).
    const char* path = program.c_str();
    char* const argv[] = { const_cast<char*>("nubrik-session"), nullptr };

    pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        if (::fork() != 0)
            ::_exit(0);
        ::setsid();
        // The server keeps nothing of the program: no terminal, no folder,
        // none of its descriptors (a pipe held open would keep a reader of
        // the program's output waiting for the server's end).
        if (::chdir("/") != 0)
            ::_exit(127);
        int null = ::open("/dev/null", O_RDWR);
        if (null >= 0) {
            ::dup2(null, 0);
            ::dup2(null, 1);
            ::dup2(null, 2);
        }
        if (::close_range(3, ~0U, 0) != 0) {
            for (int fd = 3; fd < 1024; ++fd)
                ::close(fd);
        }
        ::execv(path, argv);
        ::_exit(127);
    }
    int status = 0;
    pid_t waited;
    do
        waited = ::waitpid(child, &status, 0);
    while (waited < 0 && errno == EINTR);
    // With SIGCHLD ignored the middle child is reaped on its own.
    if (waited < 0 && errno == ECHILD)
        return true;
    if (waited != child)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}
