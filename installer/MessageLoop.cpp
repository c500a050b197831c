#include "MessageLoop.h"

int runInstallerLoop(HWND mainDialog)
{
    MSG message;
    // GetMessage reports an error as -1; the loop ends then as well rather
    // than spinning on it.
    while (GetMessage(&message, 0, 0, 0) > 0) {
        if (IsWindow(mainDialog) && IsDialogMessage(mainDialog, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    return static_cast<int>(message.wParam);
}
