#include "shell/MessageLoop.h"

#include "common/ModuleState.h"

void dispatchProgramMessage(MSG& message, HACCEL accelerators)
{
    if (TranslateAccelerator(mainWindowHandle, accelerators, &message) != 0)
        return;
    TranslateMessage(&message);
    DispatchMessage(&message);
}

int runMessageLoop(HACCEL accelerators)
{
    MSG message;
    // GetMessage reports an error as -1; the loop ends then as well rather
    // than spinning on it.
    while (GetMessage(&message, 0, 0, 0) > 0)
        dispatchProgramMessage(message, accelerators);
    return static_cast<int>(message.wParam);
}
