/*
 * Builds a printer entry from two outside sources: the output of an lpstat child process, read
 * through a pipe, and the user-dirs.dirs file in the configuration folder. Functions working on
 * plain strings pick out the queue name and the documents folder, and the queue is preferred. A
 * source that fails gives an empty value and the next choice takes over; the entry itself is empty
 * when neither part can be written without a comma.
 */
#include "system/DesktopPrinter.h"

#include "platform/FileAccess.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {
namespace {

std::string environment(const char* name)
{
    // getenv gives null for an unset variable, which a std::string must not be built from; unset
    // and empty look the same to the callers.
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Runs `lpstat -d` (no shell) and returns what it printed; empty when the
// print system's client is missing or fails.
std::string runLpstat()
{
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    char program[] = "lpstat";
    char option[] = "-d";
    char* argv[] = { program, option, nullptr };
    pid_t pid = 0;
    // posix_spawnp searches PATH and returns an error number instead of setting errno, so 0 means
    // success.
    int spawned = posix_spawnp(&pid, "lpstat", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must be closed before reading: while it stays open, the
    // read loop never sees the end of the output.
    close(fds[1]);
    std::string output;
    if (spawned == 0) {
        std::array<char, 512> chunk {};
        ssize_t got = 0;
        while ((got = read(fds[0], chunk.data(), chunk.size())) > 0 && output.size() < 4096)
            output.append(chunk.data(), static_cast<size_t>(got));
        int status = 0;
        // Collects the finished child, which would otherwise remain as a zombie process.
        waitpid(pid, &status, 0);
    }
    close(fds[0]);
    return output;
}

// The folders file is a few lines; anything else in its place reads as empty.
std::string readFile(const std::string& path)
{
    constexpr off_t largest = 64 << 10;
    return platform::readRegularFile(path, largest).bytes.value_or(std::string());
}

}  // namespace

std::optional<std::string> parseDefaultDestination(const std::string& lpstatOutput)
{
    const std::string marker = "system default destination: ";
    size_t at = lpstatOutput.find(marker);
    if (at == std::string::npos)
        return std::nullopt;
    size_t start = at + marker.size();
    size_t end = lpstatOutput.find_first_of("\r\n", start);
    std::string name = lpstatOutput.substr(start, end == std::string::npos ? std::string::npos : end - start);
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    if (name.empty())
        return std::nullopt;
    return name;
}

std::string documentsFolder(const std::string& home, const std::string& userDirsContent)
{
    std::istringstream lines(userDirsContent);
    for (std::string line; std::getline(lines, line);) {
        const std::string key = "XDG_DOCUMENTS_DIR=\"";
        // The length test keeps the opening quote from being taken for the closing one when the
        // line ends right after the key.
        if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"')
            continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        // With the home folder /home/user, $HOME/Papers becomes /home/user/Papers; 5 is the length
        // of $HOME.
        if (value.rfind("$HOME", 0) == 0)
            value = home + value.substr(5);
        // A value that is still not an absolute path is skipped and the search goes on, ending at
        // the Documents folder below if no line fits.
        if (!value.empty() && value.front() == '/')
            return value;
    }
    return home + "/Documents";
}

std::string printerEntry(const std::optional<std::string>& queue, const std::string& documents)
{
    // A queue named Office gives "Office,CUPS,Office". One with a comma in its name is passed over
    // for the PDF entry.
    if (queue && queue->find(',') == std::string::npos)
        return *queue + ",CUPS," + *queue;
    if (documents.find(',') != std::string::npos)
        return {};
    // The trailing separator names a folder, which the driver makes when it
    // first writes into it.
    return "Nubrik PDF,PDF," + documents + "/";
}

std::string desktopPrinterEntry()
{
    std::string home = environment("HOME");
    std::string config = environment("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is treated like an unset one, as the XDG base directory rules
    // ask.
    if (config.empty() || config.front() != '/')
        config = home + "/.config";
    std::optional<std::string> queue = parseDefaultDestination(runLpstat());
    std::string documents = documentsFolder(home, readFile(config + "/user-dirs.dirs"));
    return printerEntry(queue, documents);
}

}  // namespace platform
