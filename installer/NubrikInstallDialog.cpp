#include "NubrikInstallDialog.h"

#include "InstallerIds.h"
#include "InstallerMain.h"

#include "framework/Paths.h"

#include <string>

NubrikInstallDialog::NubrikInstallDialog()
    : InstallDialog("Nubrik", "nubrik")
{
}

LRESULT NubrikInstallDialog::handleMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
        CheckRadioButton(dialog, ID_SYNTAX_CALCULATOR, ID_SYNTAX_RPN, ID_SYNTAX_CALCULATOR);
    return InstallDialog::handleMessage(dialog, message, wParam, lParam);
}

int NubrikInstallDialog::performInstall()
{
    if (!InstallDialog::performInstall())
        return 0;
    writeInitialSyntax();
    return 1;
}

void NubrikInstallDialog::writeInitialSyntax()
{
    std::string settings = joinPath(installedFolder("Nubrik"), "nubrik.ini");
    int syntax = IsDlgButtonChecked(dialogHandle(), ID_SYNTAX_CALCULATOR) ? SYNTAX_CALCULATOR
               : IsDlgButtonChecked(dialogHandle(), ID_SYNTAX_ADDING)     ? SYNTAX_ADDING
                                                                          : SYNTAX_RPN;
    std::string value = std::to_string(syntax);
    // Trig is written only when the syntax could not be: the install
    // succeeds either way, as it always has, but the user hears that the
    // calculator will not start with the syntax chosen.
    if (!WritePrivateProfileString("Nubrik", "Syntax", value.c_str(), settings.c_str())) {
        WritePrivateProfileString("Nubrik", "Trig", "0", settings.c_str());
        MessageBox(dialogHandle(), "Error writing file!", settings.c_str(), MB_OK | MB_ICONEXCLAMATION);
    }
}
