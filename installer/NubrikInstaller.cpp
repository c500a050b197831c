/*
 * Ties the general main dialog to Nubrik: constructing it first undoes an interrupted
 * demonstration, and a successful install can lead straight into a new one.
 */
#include "NubrikInstaller.h"

#include "DemoSettings.h"
#include "NubrikInstallDialog.h"

NubrikInstaller::NubrikInstaller()
    : InstallerMain("Nubrik", "nubrik")
{
    recoverInterruptedDemo(installedFolder("Nubrik"));
}

int NubrikInstaller::runInstall()
{
    NubrikInstallDialog dialog;
    int result = dialog.run("INSTALL_DLG", windowHandle());
    // The dialog's failure value (-1) is no installation.
    if (result != 1)
        return 0;
    if (MessageBox(windowHandle(), "Program installed.  Would you like to see a demonstration?", "Nubrik",
                   MB_YESNO | MB_ICONINFORMATION) == IDYES)
        runDemo();
    // Still 1 here, whether or not the demonstration was wanted.
    return result;
}
