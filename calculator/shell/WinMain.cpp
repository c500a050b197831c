// The calculator's entry point: start up, lay out, and run the message loop
// with the accelerators tried for every message.
#include "calculator/resources/CalculatorResources.h"
#include "calculator/shell/MainWindow.h"
#include "calculator/shell/ModuleState.h"
#include "framework/Framework.h"

int PASCAL WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR, int showCommand)
{
    registerCalculatorResources();
    // Lives for the whole run. It is torn down when WinMain returns, while
    // the platform layer still runs: the engine first, then the members in
    // reverse order.
    MainWindow mainWindow;
    initFramework(instance, previousInstance);
    // Without a window nothing would ever post the quit message.
    if (mainWindow.startUp() == 0)
        return 0;
    mainWindow.layoutWindow(showCommand, 0);
    // The keyboard belongs to the main window from the start, not to the
    // start-up About box.
    SetFocus(mainWindowHandle);

    HACCEL accelerators = LoadAccelerators(instance, "KEYS");
    MSG message;
    while (GetMessage(&message, 0, 0, 0) > 0) {
        // Accelerators deliver their command to the main window whichever
        // window has the focus, a bar button or the tape list included.
        if (TranslateAccelerator(mainWindowHandle, accelerators, &message) == 0) {
            TranslateMessage(&message);
            DispatchMessage(&message);
        }
    }
    return static_cast<int>(message.wParam);
}
