// The test hooks that stand in for other programs of a session: a message
// one of them sent, and its end, reach the program by the layer's own paths.
#include "platform/Headless.h"
#include "session/OtherPrograms.h"
#include "windows/MessageDelivery.h"

namespace headless {

LRESULT sendFromProgram(DWORD program, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return platform::sendFromProgram(program, hwnd, message, wParam, lParam);
}

void endProgram(DWORD program)
{
    platform::programEnded(program);
}

}  // namespace headless
