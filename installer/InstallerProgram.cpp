#include "InstallerProgram.h"

#include "MessageLoop.h"
#include "NubrikInstaller.h"

#include "framework/Framework.h"

int runInstaller(HINSTANCE instance, HINSTANCE previousInstance)
{
    // Lives for the whole run; its window is gone before the loop ends.
    NubrikInstaller installer;
    initFramework(instance, previousInstance);
    HWND mainDialog = installer.createMainDialog();
    // Without its window nothing would ever end the loop.
    if (mainDialog == 0) {
        MessageBox(0, "Could not create the installation dialog.", "Nubrik", MB_OK | MB_ICONEXCLAMATION);
        return 1;
    }
    return runInstallerLoop(mainDialog);
}
