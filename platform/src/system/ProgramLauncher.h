// WinExec: a command line split into words (double quotes group a word
// with blanks), the program found and handed to the backend to start
// detached. Never through a shell, so no character of the line has any
// meaning beyond separating words.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ProgramLauncher {
public:
    static constexpr unsigned started = 33;       // results >= 32 mean success
    static constexpr unsigned fileNotFound = 2;
    static constexpr unsigned couldNotStart = 11;

    static unsigned run(std::string_view commandLine, int showCommand);

    static std::vector<std::string> splitCommandLine(std::string_view commandLine);
    // A name with a slash stands for itself (a file that is there); another
    // is looked for beside the running executable, then on PATH, as an
    // executable file. None when it is not there.
    static std::optional<std::string> findProgram(const std::string& name);
    static std::string executableDirectory();
};

}  // namespace platform
