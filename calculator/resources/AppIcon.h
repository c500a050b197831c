// The program's icon "APP_ICON", drawn in icons/nubrik.svg.
#pragma once

void registerAppIcon();
