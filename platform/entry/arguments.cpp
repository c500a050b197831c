/*
 * Holds the process's one argument list, created on first use; setting it replaces the whole list,
 * seen through earlier references too.
 */
#include "layer/Layer.h"

namespace platform {
namespace {

std::vector<std::string>& storedArguments()
{
    static std::vector<std::string> arguments;
    return arguments;
}

}  // namespace

const std::vector<std::string>& commandLineArguments() { return storedArguments(); }

void setCommandLineArguments(std::vector<std::string> arguments) { storedArguments() = std::move(arguments); }

}  // namespace platform
