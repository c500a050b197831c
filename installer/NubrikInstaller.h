// The installer of Nubrik: the main dialog for product "Nubrik", program
// "nubrik", with Nubrik's install dialog and its demonstration.
#pragma once

#include "InstallerMain.h"

#include <string>

class DemoSettings;

class NubrikInstaller : public InstallerMain {
public:
    // A demonstration whose installer was killed is undone first.
    NubrikInstaller();

    // InstallerMain
    void runDemo() override;
    int runInstall() override;

protected:
    // Starts the calculator program; a result below 32 is a failure.
    virtual UINT startCalculator(const std::string& commandLine);

private:
    bool setAsideSettings(DemoSettings& settings);
    // The calculator's main window once it has made it, or 0.
    HWND startAndFindCalculator(const std::string& folder);
    void placeBesideCalculator();
};
