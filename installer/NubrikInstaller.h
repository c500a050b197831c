// The installer of Nubrik: the main dialog for product "Nubrik", program
// "nubrik", with Nubrik's install dialog.
#pragma once

#include "InstallerMain.h"

class NubrikInstaller : public InstallerMain {
public:
    NubrikInstaller();

    // InstallerMain
    void runDemo() override;
    int runInstall() override;
};
