// The calculator's resources: menu, accelerators, icon and dialog templates.
#pragma once

// Registers every resource of the calculator; called before any window exists.
void registerCalculatorResources();
