// The calculator's settings file while the demonstration runs: the user's
// "nubrik.ini" waits as "qxuser.ini" and a file of the demonstration's own
// takes its place. That file names the installer process that wrote it, so
// a later installer run can tell a demonstration still running from one
// whose installer was killed, and put the user's file back after the latter.
#pragma once

#include <string>

class DemoSettings {
public:
    enum class SetAside {
        Done,                // the demonstration's file is in place
        OldCopyInTheWay,     // "qxuser.ini" and a "nubrik.ini" of the user's both exist
        OtherDemoRunning,    // another installer's demonstration uses the folder
        CouldNotMove,        // the user's file is still there under its own name
    };

    explicit DemoSettings(std::string folder);

    // Puts back what a killed installer left, then moves the user's file
    // aside and writes the demonstration's. Nothing is moved unless Done.
    SetAside setAside();
    // Deletes the demonstration's file and gives the user's file its name back.
    void restore();

    std::string settingsPath() const;
    std::string userCopyPath() const;

private:
    std::string m_folder;
};

// What a demonstration whose installer process is gone left in the folder
// is undone: its settings file is deleted and the user's is put back. A
// demonstration still running, or a folder without one, is left as it is.
void recoverInterruptedDemo(const std::string& folder);
