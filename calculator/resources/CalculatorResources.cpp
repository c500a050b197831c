#include "calculator/resources/CalculatorResources.h"

void registerCalculatorResources() {}
