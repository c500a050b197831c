// The server's times, each settable through the environment so tests need
// not wait for the everyday values:
//   NUBRIK_SESSION_LINGER_MS    how long the server stays once the last program left (3000)
//   NUBRIK_SESSION_HUNG_MS      how long a call may go untaken before it fails (5000)
//   NUBRIK_SESSION_HOLD_BACK_MS how long a gone program's handles rest (60000)
//   NUBRIK_SESSION_PROGMAN      the Program Manager to start: "off" for none,
//                               an absolute path for another program
//                               (default: nubrik-progman beside the server)
//   NUBRIK_SESSION_PROGMAN_WAIT_MS how long programs' greetings wait for the
//                               Program Manager's window (3000)
#pragma once

#include "Clock.h"

#include <string>

namespace session {

struct ServerSettings {
    Millis linger = 3000;
    Millis hungAfter = 5000;
    Millis holdBack = 60000;
    std::string progman;   // empty: none
    Millis progmanWait = 3000;

    static ServerSettings fromEnvironment();
};

}
