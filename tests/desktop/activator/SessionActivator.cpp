// Activates the first window of a class through the session, as one
// program activates another's: the program that owns the window asks the
// window manager. Ends with 0 when the session reports it active.
//   desktop_session_activator <class>
#include "platform/Api.h"

#include <string>

int PASCAL WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int)
{
    const std::string className = commandLine ? commandLine : "";
    const HWND target = FindWindow(className.c_str(), nullptr);
    if (!target)
        return 2;
    SetActiveWindow(target);
    return GetActiveWindow() == target ? 0 : 3;
}
