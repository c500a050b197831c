// The commands a calling program sends on the viewer's standard input, one
// a line: "key <topic>" shows a topic, "quit" closes the viewer. The end of
// the input (the caller has gone) closes it too.
#pragma once

#include <optional>
#include <string>

struct HelpCommand {
    enum class Kind { ShowTopic, Quit };
    Kind kind = Kind::Quit;
    std::string topic;
};

class CommandPipe {
public:
    explicit CommandPipe(int fd);
    // The next complete command, without waiting; none when no full line is there yet.
    std::optional<HelpCommand> poll();

    static std::optional<HelpCommand> parseLine(const std::string& line);

private:
    int m_fd;
    bool m_closed { false };
    std::string m_pending;
};
