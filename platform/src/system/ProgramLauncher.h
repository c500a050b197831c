// WinExec: a command line split into words (double quotes group a word
// with blanks), the program found and started detached with its show
// command. Never through a shell, so no character of the line has any
// meaning beyond separating words. Failures come back as the old
// platform's numbers below 32.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ProgramLauncher {
public:
    static constexpr unsigned started = 33;       // results >= 32 mean success
    static constexpr unsigned outOfMemory = 0;
    static constexpr unsigned fileNotFound = 2;
    static constexpr unsigned pathNotFound = 3;
    static constexpr unsigned accessDenied = 5;   // not executable, or not ours to run
    static constexpr unsigned notEnoughMemory = 8;
    static constexpr unsigned couldNotStart = 11;  // not a program this system runs

    static unsigned run(std::string_view commandLine, int showCommand);
    // What WinExec returns for a start that failed with this errno.
    static unsigned resultForStartError(int error);

    static std::vector<std::string> splitCommandLine(std::string_view commandLine);
    // A name with a slash stands for itself (a file that is there); another
    // is looked for beside the running executable, then on PATH, as an
    // executable file. None when it is not there.
    static std::optional<std::string> findProgram(const std::string& name);
    static std::string executableDirectory();
    // A regular file this process may execute.
    static bool isRunnableFile(const std::string& path);
};

}  // namespace platform
