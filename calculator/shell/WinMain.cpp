// The calculator's entry point: start up, lay out, and run the message loop.
#include "common/ModuleState.h"
#include "framework/Framework.h"
#include "resources/CalculatorResources.h"
#include "shell/MainWindow.h"
#include "shell/MessageLoop.h"

int PASCAL WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR, int showCommand)
{
    registerCalculatorResources();
    // Lives for the whole run. It is torn down when WinMain returns, while
    // the platform layer still runs: the engine first, then the members in
    // reverse order. The window itself is gone by then (the close path).
    MainWindow mainWindow;
    initFramework(instance, previousInstance);
    // Without a window nothing would ever post the quit message.
    if (mainWindow.startUp() == 0)
        return 0;
    mainWindow.layoutWindow(showCommand, 0);
    // The keyboard belongs to the main window from the start, not to the
    // start-up About box.
    SetFocus(mainWindowHandle);
    return runMessageLoop(LoadAccelerators(instance, "KEYS"));
}
