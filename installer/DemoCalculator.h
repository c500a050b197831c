// What the demonstration knows of the calculator it drives: how its main
// window is found and the commands it is sent. The two programs share no
// code, so the numbers are the calculator's, repeated here.
#pragma once

#include "platform/Api.h"

constexpr const char* CALCULATOR_CLASS = "Nubrik";
constexpr const char* CALCULATOR_TITLE = "Vesk's Nubrik";

// lParam 1 makes the calculator ignore every other command, typed keys
// included; lParam 0 lifts that.
constexpr WORD CALCULATOR_LOCK = 2002;

// Configure > Components: show or hide a bar.
constexpr WORD CALCULATOR_STATISTICS_BAR = 212;
constexpr WORD CALCULATOR_MEMORY_BAR = 213;
constexpr WORD CALCULATOR_FINANCE_BAR = 214;
constexpr WORD CALCULATOR_FUNCTIONS_BAR = 215;
constexpr WORD CALCULATOR_NUMBER_PAD = 217;
// Configure > Decimals > 2.
constexpr WORD CALCULATOR_TWO_DECIMALS = 254;
