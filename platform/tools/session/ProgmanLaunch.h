// The session's Program Manager server, nubrik-progman: started with the
// session, waited for until its "Progman" window is registered (so the
// first program's DDE broadcast finds it), and ended with the session. It
// is no program that keeps the session alive, and one that ends or never
// registers is not started again: the session goes on without it, and says
// so once on its error output.
#pragma once

#include "Clock.h"

#include <optional>
#include <string>
#include <sys/types.h>

namespace session {

class ProgmanLaunch {
public:
    // An empty program: the session runs without a Program Manager.
    ProgmanLaunch(std::string program, Millis registerWait);
    ~ProgmanLaunch();
    ProgmanLaunch(const ProgmanLaunch&) = delete;
    ProgmanLaunch& operator=(const ProgmanLaunch&) = delete;

    // Starts the program (once). Its descriptors 0 and 1 are /dev/null, its
    // error output the session's own.
    void start(Millis now);
    // True from the start until the window is registered or the wait is over.
    bool starting() const { return m_state == State::Starting; }
    bool isProgman(uint32_t pid) const { return m_pid > 0 && static_cast<uint32_t>(m_pid) == pid; }
    uint32_t pid() const { return m_pid > 0 ? static_cast<uint32_t>(m_pid) : 0; }
    // Its window is in the session's registry.
    void registered();
    // Its connection to the session closed: it is ending, or of no use.
    void lostConnection();
    // Notices a program that ended, or did not register in time.
    void check(Millis now);
    // When check must look again at the latest: soon and often while the
    // program starts, so one that ends at once keeps nobody waiting.
    std::optional<Millis> nextCheck(Millis now) const;
    // Ends the program (SIGTERM) and waits for it, briefly.
    void stop();

private:
    enum class State { Off, Starting, Ready, Gone };
    void giveUp(const std::string& why);
    bool reaped();

    std::string m_program;
    Millis m_registerWait;
    Millis m_deadline { 0 };
    State m_state { State::Off };
    pid_t m_pid { 0 };
};

// The Program Manager beside the running executable.
std::string progmanBesideExecutable();

}
