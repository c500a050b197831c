// WinHelp: one help viewer ("nubrik-help", beside the running executable)
// per calling program, started as a child process with the help file and
// the topic key as arguments. Later topics go to its standard input as
// lines "key <topic>"; HELP_QUIT sends "quit". The viewer also closes when
// its input ends, so it never outlives the program by more than a moment.
#pragma once

#include "system/ServiceSettings.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace platform {

class HelpLauncher {
public:
    static constexpr const char* viewerName = "nubrik-help";

    HelpLauncher() = default;
    HelpLauncher(const HelpLauncher&) = delete;
    HelpLauncher& operator=(const HelpLauncher&) = delete;
    // The running layer's, from its LayerState.
    static HelpLauncher& current();
    ~HelpLauncher();

    bool request(const HelpRequest& request);

private:
    bool showTopic(const std::string& file, const std::string& key);
    bool start(const std::string& file, const std::string& key);
    bool send(const std::string& line);
    bool running();
    void quit();
    void reapDeparted();

    pid_t m_viewer { -1 };
    std::vector<pid_t> m_departed;  // viewers told to quit, not yet reaped
    int m_input { -1 };  // our end of the viewer's standard input
    std::string m_file;
};

}  // namespace platform
