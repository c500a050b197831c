// What a program's core does with the calls the session forwards to it: a
// message sent to one of its windows, a change of the session's focus or
// active window that concerns one of them, a window's rectangle asked or
// set. It runs on the program's main thread, inside whatever wait of the
// session connection took the call, and may itself send (nested calls).
#pragma once

#include "Protocol.h"

namespace session {

class CallHandler {
public:
    virtual ~CallHandler() = default;
    virtual CallResult serveCall(const CallRequest& request) = 0;
};

}
