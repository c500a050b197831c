#include "ServerLauncher.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace session {

bool launchServer(const std::string& program)
{
    if (::access(program.c_str(), X_OK) != 0)
        return false;
    // posix_spawn, not fork: the program may be large and busy starting on
    // another thread, and a fork would copy (and hold still) its whole
    // memory map. The server keeps nothing of the program: no terminal,
    // no folder, none of its descriptors (a pipe held open would keep a
    // reader of the program's output waiting for the server's end). It
    // forks once more itself (--detach) and its first process ends at once,
    // so the server is no child of the program and leaves no zombie with it.
    posix_spawn_file_actions_t files;
    posix_spawnattr_t attributes;
    if (::posix_spawn_file_actions_init(&files) != 0)
        return false;
    if (::posix_spawnattr_init(&attributes) != 0) {
        ::posix_spawn_file_actions_destroy(&files);
        return false;
    }
    for (int fd = 0; fd <= 2; ++fd)
        ::posix_spawn_file_actions_addopen(&files, fd, "/dev/null", O_RDWR, 0);
    ::posix_spawn_file_actions_addclosefrom_np(&files, 3);
    ::posix_spawn_file_actions_addchdir_np(&files, "/");
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    char* const argv[] = { const_cast<char*>("nubrik-session"), const_cast<char*>(DetachArgument), nullptr };
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, program.c_str(), &files, &attributes, argv, environ);
    ::posix_spawn_file_actions_destroy(&files);
    ::posix_spawnattr_destroy(&attributes);
    if (spawned != 0)
        return false;
    int status = 0;
    pid_t waited;
    do
        waited = ::waitpid(child, &status, 0);
    while (waited < 0 && errno == EINTR);
    // With SIGCHLD ignored the first process is reaped on its own.
    if (waited < 0 && errno == ECHILD)
        return true;
    if (waited != child)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}
