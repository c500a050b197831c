#include "login/LoadLine.h"

#include "platform/Window.h"
#include "system/ProgramLauncher.h"

#include <algorithm>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

extern char** environ;

namespace {

bool isExecutableFile(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// This process's environment with the show command set (and any inherited one replaced).
std::vector<std::string> environmentWithShowCommand()
{
    std::vector<std::string> variables;
    for (char** variable = environ; variable && *variable; ++variable)
        if (std::string_view(*variable).substr(0, 20) != "NUBRIK_SHOW_COMMAND=")
            variables.emplace_back(*variable);
    variables.push_back("NUBRIK_SHOW_COMMAND=" + std::to_string(SW_SHOWMINNOACTIVE));
    return variables;
}

}  // namespace

std::vector<std::string> loadLineEntries(std::string_view line)
{
    std::vector<std::string> entries;
    size_t start = 0;
    while (start <= line.size()) {
        const size_t end = std::min(line.find_first_of(", ;", start), line.size());
        if (end > start)
            entries.emplace_back(line.substr(start, end - start));
        start = end + 1;
    }
    return entries;
}

std::optional<std::string> loadLineProgram(const std::string& name)
{
    if (name.find('/') != std::string::npos)
        return isExecutableFile(name) ? std::optional<std::string>(name) : std::nullopt;
    const std::optional<std::string> found = platform::ProgramLauncher::findProgram(name);
    return found && isExecutableFile(*found) ? found : std::nullopt;
}

bool startMinimised(const std::string& program)
{
    std::vector<std::string> variables = environmentWithShowCommand();
    std::vector<char*> environment;
    for (std::string& variable : variables)
        environment.push_back(variable.data());
    environment.push_back(nullptr);
    std::string name = program;
    char* const argv[] = { name.data(), nullptr };
    pid_t child = 0;
    return ::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environment.data()) == 0;
}
