// The installer's entry point: the main dialog and its message loop.
#include "installer/MessageLoop.h"
#include "installer/NubrikInstaller.h"
#include "installer/resources/InstallerResources.h"

#include "framework/Framework.h"

int PASCAL WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR, int)
{
    registerInstallerResources();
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
