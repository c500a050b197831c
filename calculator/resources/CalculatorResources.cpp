/*
 * Hands over to four registration functions in turn: menu, accelerators, dialog templates, then
 * the icon.
 */
#include "resources/CalculatorResources.h"

#include "resources/AppIcon.h"
#include "resources/CalculatorDialogs.h"
#include "resources/CalculatorMenu.h"

void registerCalculatorResources()
{
    registerCalculatorMenu();
    registerCalculatorAccelerators();
    registerCalculatorDialogs();
    registerAppIcon();
}
