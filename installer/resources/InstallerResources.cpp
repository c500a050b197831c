#include "installer/resources/InstallerResources.h"

void registerInstallerResources()
{
    registerInstallerIcons();
    registerInstallerDialogs();
}
