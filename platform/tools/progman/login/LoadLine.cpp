/*
 * Finds the program that a load= name stands for and starts it with a changed environment.
 * startMinimised needs a path such as loadLineProgram returns, because posix_spawn does not search
 * PATH.
 */
#include "login/LoadLine.h"

#include "platform/Window.h"
#include "system/ProgramLauncher.h"

#include <spawn.h>
#include <string>
#include <unistd.h>

extern char** environ;

namespace {

// This process's environment with the show command set (and any inherited one replaced).
std::vector<std::string> environmentWithShowCommand()
{
    std::vector<std::string> variables;
    // The 20 characters include the '=', so a variable whose name merely begins the same way is
    // kept.
    for (char** variable = environ; variable && *variable; ++variable)
        if (std::string_view(*variable).substr(0, 20) != "NUBRIK_SHOW_COMMAND=")
            variables.emplace_back(*variable);
    variables.push_back("NUBRIK_SHOW_COMMAND=" + std::to_string(SW_SHOWMINNOACTIVE));
    return variables;
}

}  // namespace

std::optional<std::string> loadLineProgram(const std::string& name)
{
    if (name.find('/') != std::string::npos)
        return platform::ProgramLauncher::isRunnableFile(name) ? std::optional<std::string>(name) : std::nullopt;
    const std::optional<std::string> found = platform::ProgramLauncher::findProgram(name);
    return found && platform::ProgramLauncher::isRunnableFile(*found) ? found : std::nullopt;
}

bool startMinimised(const std::string& program)
{
    std::vector<std::string> variables = environmentWithShowCommand();
    // These pointers lead into the strings of variables, which must stay unchanged until
    // posix_spawn returns.
    std::vector<char*> environment;
    for (std::string& variable : variables)
        environment.push_back(variable.data());
    environment.push_back(nullptr);
    std::string name = program;
    char* const argv[] = { name.data(), nullptr };
    pid_t child = 0;
    // posix_spawn returns the error number itself instead of setting errno, so 0 means the program
    // was started.
    return ::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environment.data()) == 0;
}
