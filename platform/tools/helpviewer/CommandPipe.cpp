/*
 * Turns bytes arriving on a descriptor into help commands. Each poll first drains what is there
 * into m_pending, then hands out one command, so a caller loops until it gets none. After the end
 * of input or a read error, poll gives Quit on each call once the buffer is used up, so such a
 * loop has to stop at Quit.
 */
#include "helpviewer/CommandPipe.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

CommandPipe::CommandPipe(int fd) : m_fd(fd)
{
    int flags = fcntl(fd, F_GETFL);
    if (flags >= 0)
        fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

std::optional<HelpCommand> CommandPipe::parseLine(const std::string& line)
{
    std::string text = line;
    while (!text.empty() && (text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    if (text == "quit")
        return HelpCommand { HelpCommand::Kind::Quit, {} };
    if (text.rfind("key ", 0) == 0)
        return HelpCommand { HelpCommand::Kind::ShowTopic, text.substr(4) };
    return std::nullopt;
}

std::optional<HelpCommand> CommandPipe::poll()
{
    char chunk[512];
    while (!m_closed) {
        ssize_t got = read(m_fd, chunk, sizeof chunk);
        if (got > 0) {
            m_pending.append(chunk, static_cast<size_t>(got));
            continue;
        }
        if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
            m_closed = true;
        break;
    }
    // Lines that parse to nothing are dropped and the search goes on. Text after the last line end
    // waits: "key in" now and "dex" with a line end later make one topic, "index".
    for (size_t end; (end = m_pending.find('\n')) != std::string::npos;) {
        std::string line = m_pending.substr(0, end);
        m_pending.erase(0, end + 1);
        if (auto command = parseLine(line))
            return command;
    }
    // The caller has gone: its last line counts even without a line end,
    // and then the viewer closes.
    if (m_closed && !m_pending.empty()) {
        std::string last;
        last.swap(m_pending);
        if (auto command = parseLine(last))
            return command;
    }
    if (m_closed)
        return HelpCommand { HelpCommand::Kind::Quit, {} };
    return std::nullopt;
}
