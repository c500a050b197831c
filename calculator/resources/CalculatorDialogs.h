// The calculator's dialog templates: the About box, the file name and tape
// configuration dialogs, and the six component bars.
#pragma once

void registerCalculatorDialogs();
