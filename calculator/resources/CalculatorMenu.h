// The menu bar "QX_MENU" and the accelerator table "KEYS".
#pragma once

void registerCalculatorMenu();
void registerCalculatorAccelerators();
