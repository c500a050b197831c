// Feeds arbitrary bytes to the help viewer's command reader as a calling
// program would write them on its standard input, in pieces of any size.
// Each line is a command or nothing; the end of the input ends the viewer.
#include "helpviewer/CommandPipe.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    // Whole lines, one by one.
    std::string text(reinterpret_cast<const char*>(data), size);
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        if (auto command = CommandPipe::parseLine(text.substr(start, end - start))) {
            if (command->kind == HelpCommand::Kind::Quit && !command->topic.empty())
                std::abort();
        }
        start = end + 1;
    }

    // The same bytes through a pipe; the pipe holds 64 KiB, so longer input is cut.
    int fds[2];
    if (pipe(fds) != 0)
        return 0;
    size_t sent = size < 60000 ? size : 60000;
    if (write(fds[1], data, sent) != static_cast<ssize_t>(sent)) {
        close(fds[0]);
        close(fds[1]);
        return 0;
    }
    close(fds[1]);
    CommandPipe reader(fds[0]);
    bool ended = false;
    for (size_t polls = 0; polls <= sent + 1 && !ended; ++polls) {
        std::optional<HelpCommand> command = reader.poll();
        ended = command && command->kind == HelpCommand::Kind::Quit;
    }
    // Once the writer is gone the reader must say so.
    if (!ended)
        std::abort();
    close(fds[0]);
    return 0;
}
