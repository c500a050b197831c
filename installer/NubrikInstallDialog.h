// The install dialog for Nubrik: it also asks which input syntax the
// calculator starts with, and writes it into the calculator's settings.
#pragma once

#include "InstallDialog.h"

class NubrikInstallDialog : public InstallDialog {
public:
    NubrikInstallDialog();

    // Dialog
    LRESULT handleMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;
    // InstallDialog
    int performInstall() override;

    // The calculator's syntax commands: Calculator, Nubrik and RPN.
    static constexpr int SYNTAX_CALCULATOR = 261;
    static constexpr int SYNTAX_ADDING = 262;
    static constexpr int SYNTAX_RPN = 263;

private:
    void writeInitialSyntax();
};
