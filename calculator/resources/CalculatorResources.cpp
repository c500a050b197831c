#include "calculator/resources/CalculatorResources.h"

#include "calculator/resources/AppIcon.h"
#include "calculator/resources/CalculatorDialogs.h"
#include "calculator/resources/CalculatorMenu.h"

void registerCalculatorResources()
{
    registerCalculatorMenu();
    registerCalculatorAccelerators();
    registerCalculatorDialogs();
    registerAppIcon();
}
