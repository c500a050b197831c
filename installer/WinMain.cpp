// The installer's entry point.
#include "InstallerProgram.h"
#include "resources/InstallerResources.h"

int PASCAL WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR, int)
{
    // Dialogs are created by name, so their resources must be registered first.
    registerInstallerResources();
    return runInstaller(instance, previousInstance);
}
