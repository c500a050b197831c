/*
 * Runs a test body in a forked child under a limit on address space and turns the way the child
 * ended into text. The child reports through its exit status alone: 0 for success, 1 for failed
 * checks, 2 for a limit that couldn't be set. A signal is reported by number and name.
 */
#include "support/AddressSpaceLimit.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

size_t addressSpaceInUse()
{
    // The first field of statm is the size of the address space in pages.
    unsigned long pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%lu", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    return pages * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace

// GCC defines a macro for the address sanitizer and Clang answers through __has_feature. That test
// sits in a nested #if because a preprocessor without __has_feature couldn't parse it.
bool addressSpaceLimitWorks()
{
#if defined(__SANITIZE_ADDRESS__)
    return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return false;
#else
    return true;
#endif
#else
    return true;
#endif
}

std::string runWithAddressSpaceLimit(size_t allowance, const std::function<bool()>& body)
{
    // Text still buffered at the fork would exist in both processes and could be printed twice.
    std::fflush(nullptr);
    pid_t child = fork();
    if (child < 0)
        return "fork failed";
    if (child == 0) {
        rlimit limit {};
        // Measured in the child, so the allowance comes on top of what is already mapped.
        limit.rlim_cur = limit.rlim_max = addressSpaceInUse() + allowance;
        if (setrlimit(RLIMIT_AS, &limit) != 0)
            _exit(2);
        // _exit skips the exit handlers and static destructors inherited from the test program.
        _exit(body() ? 0 : 1);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child)
        return "the child was lost";
    if (WIFSIGNALED(status))
        return std::string("crashed with signal ") + std::to_string(WTERMSIG(status)) + " (" +
               strsignal(WTERMSIG(status)) + ")";
    switch (WEXITSTATUS(status)) {
    case 0: return {};
    case 1: return "the checks failed";
    case 2: return "the limit could not be set";
    default: return "ended with status " + std::to_string(WEXITSTATUS(status));
    }
}
