/*
 * Registers the installer's icons first and its dialog templates after them.
 */
#include "resources/InstallerResources.h"

void registerInstallerResources()
{
    registerInstallerIcons();
    registerInstallerDialogs();
}
