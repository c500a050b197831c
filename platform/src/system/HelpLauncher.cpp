#include "system/HelpLauncher.h"

#include "layer/LayerState.h"
#include "platform/System.h"
#include "system/ProgramLauncher.h"
#include "system/SystemState.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace platform {

HelpLauncher& HelpLauncher::current()
{
    return layer().system->help;
}

HelpLauncher::~HelpLauncher()
{
    if (m_input >= 0)
        ::close(m_input);
}

bool HelpLauncher::request(const HelpRequest& request)
{
    reapDeparted();
    switch (request.command) {
    case HELP_QUIT:
        quit();
        return true;
    case HELP_KEY:
        return showTopic(request.file, request.key);
    case HELP_INDEX:
    case HELP_CONTEXT:
        // The viewer opens at the file's first topic when no key is given.
        return running() && request.file == m_file ? true : showTopic(request.file, std::string());
    default:
        return false;
    }
}

bool HelpLauncher::showTopic(const std::string& file, const std::string& key)
{
    if (running() && file == m_file)
        return key.empty() || send("key " + key + "\n");
    if (running())
        quit();
    return start(file, key);
}

bool HelpLauncher::running()
{
    if (m_viewer < 0)
        return false;
    if (::waitpid(m_viewer, nullptr, WNOHANG) == 0)
        return true;
    // The user closed the viewer; the next request starts a new one.
    m_viewer = -1;
    ::close(m_input);
    m_input = -1;
    return false;
}

// A socket pair rather than a pipe: writing to a viewer that has gone then
// fails with an error instead of a SIGPIPE that would end the program.
bool HelpLauncher::start(const std::string& file, const std::string& key)
{
    const auto viewer = ProgramLauncher::findProgram(viewerName);
    if (!viewer)
        return false;
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
    std::vector<std::string> arguments { *viewer, file };
    if (!key.empty())
        arguments.push_back(key);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = -1;
    const int failed = posix_spawn(&child, viewer->c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    if (failed != 0) {
        ::close(ends[0]);
        return false;
    }
    ::shutdown(ends[0], SHUT_RD);
    m_viewer = child;
    m_input = ends[0];
    m_file = file;
    return true;
}

bool HelpLauncher::send(const std::string& line)
{
    size_t sent = 0;
    while (sent < line.size()) {
        const ssize_t done = ::send(m_input, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return false;
        sent += static_cast<size_t>(done);
    }
    return true;
}

void HelpLauncher::quit()
{
    if (m_viewer < 0)
        return;
    send("quit\n");
    ::close(m_input);
    m_input = -1;
    // The viewer takes a moment to close its window; it is reaped on a later request.
    if (::waitpid(m_viewer, nullptr, WNOHANG) == 0)
        m_departed.push_back(m_viewer);
    m_viewer = -1;
    m_file.clear();
}

void HelpLauncher::reapDeparted()
{
    std::erase_if(m_departed, [](pid_t viewer) { return ::waitpid(viewer, nullptr, WNOHANG) != 0; });
}

}  // namespace platform
