// The installer's resources: the dialog templates "MAIN_DLG",
// "INSTALL_DLG", "HELP_DLG", "MONITOR" and "DEMO_DLG", and the icons "INSTALL_ICON"
// (the program's own) and "NUBRIK" (the product it installs).
#pragma once

// Registers every resource of the installer; called before any window exists.
void registerInstallerResources();
void registerInstallerDialogs();
void registerInstallerIcons();
