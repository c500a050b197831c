// The installer's entry point.
#include "installer/InstallerProgram.h"
#include "installer/resources/InstallerResources.h"

int PASCAL WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR, int)
{
    registerInstallerResources();
    return runInstaller(instance, previousInstance);
}
