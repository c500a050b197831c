/*
 * Turns a command line into a detached process and a WinExec result. The line is split into words,
 * the first word is resolved to a file, and the whole list goes either to a backend that records
 * starts or to startDetached, whose errno becomes a result number. The functions keep no state
 * between calls, and a program that cannot be found ends the run before either start.
 */
#include "system/ProgramLauncher.h"

#include "layer/Backend.h"
#include "platform/Types.h"
#include "system/ProcessStart.h"

#include <cerrno>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool isFile(const std::string& path)
{
    struct stat info {};
    return path.size() < static_cast<size_t>(MAX_PATH_BYTES) && ::stat(path.c_str(), &info) == 0
        && S_ISREG(info.st_mode);
}

}  // namespace

// Quotes are dropped and only switch whether blanks separate, so a"b c"d is the one word ab cd, ""
// is an empty word, and an unclosed quote runs to the end of the line.
std::vector<std::string> ProgramLauncher::splitCommandLine(std::string_view commandLine)
{
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (char c : commandLine) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (inWord)
                words.push_back(std::move(word));
            // A moved-from string has unspecified content; clearing it makes the next word start
            // empty.
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(std::move(word));
    return words;
}

std::string ProgramLauncher::executableDirectory()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // The empty result makes findProgram skip this place; joined with a name it would point into
    // the root folder.
    return error ? std::string() : self.parent_path().string();
}

std::optional<std::string> ProgramLauncher::findProgram(const std::string& name)
{
    if (name.empty() || name.size() >= static_cast<size_t>(MAX_PATH_BYTES))
        return std::nullopt;
    // A named file that is there counts as found; whether it may run is the
    // start's business, which reports a failure of its own.
    if (name.find('/') != std::string::npos)
        return isFile(name) ? std::optional<std::string>(name) : std::nullopt;
    if (const std::string beside = executableDirectory(); !beside.empty() && isRunnableFile(beside + "/" + name))
        return beside + "/" + name;
    const char* path = std::getenv("PATH");
    std::string_view directories = path ? path : "";
    // With PATH set to /usr/bin::bin:/opt, /usr/bin and /opt are tried in that order; an unset
    // PATH offers nothing.
    while (!directories.empty()) {
        const size_t colon = directories.find(':');
        const std::string_view directory = directories.substr(0, colon);
        directories = colon == std::string_view::npos ? std::string_view() : directories.substr(colon + 1);
        // An empty entry or a relative one would make the current directory part of the search.
        if (directory.empty() || directory.front() != '/')
            continue;
        const std::string candidate = std::string(directory) + "/" + name;
        if (isRunnableFile(candidate))
            return candidate;
    }
    return std::nullopt;
}

bool ProgramLauncher::isRunnableFile(const std::string& path)
{
    return isFile(path) && ::access(path.c_str(), X_OK) == 0;
}

unsigned ProgramLauncher::resultForStartError(int error)
{
    switch (error) {
    case 0:
        return started;
    case ENOENT:
        return fileNotFound;
    case ENOTDIR:
        return pathNotFound;
    case EACCES:
    case EPERM:
        return accessDenied;
    case ENOMEM:
    case E2BIG:
    case EAGAIN:
        return notEnoughMemory;
    default:
        return couldNotStart;
    }
}

unsigned ProgramLauncher::run(std::string_view commandLine, int showCommand)
{
    std::vector<std::string> argv = splitCommandLine(commandLine);
    if (argv.empty())
        return fileNotFound;
    const auto program = findProgram(argv.front());
    if (!program) {
        // A named folder that is not there is a missing path, not a missing file.
        const std::filesystem::path named(argv.front());
        // /none/app gives 3 when /none is no folder, /tmp/app gives 2 when only the file is
        // missing, and a bare app gives 2.
        const bool folderMissing = argv.front().find('/') != std::string::npos && named.has_parent_path()
            && !std::filesystem::is_directory(named.parent_path());
        return folderMissing ? pathNotFound : fileNotFound;
    }
    // The path found replaces the typed word, so both kinds of start receive the file the search
    // chose.
    argv.front() = *program;
    if (hasBackend() && backend().recordsProgramStarts())
        return backend().launchProgram(argv, showCommand) ? started : couldNotStart;
    return resultForStartError(startDetached(argv, showCommand));
}

}  // namespace platform
