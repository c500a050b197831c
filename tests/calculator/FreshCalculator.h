// What a test of the calculator starts from: the module-wide values as in a
// fresh process, the resources registered, the framework initialised and a
// win.ini that names the test's Windows directory as the install path.
#pragma once

#include "common/CommandIds.h"
#include "common/ModuleState.h"
#include "framework/Framework.h"
#include "resources/CalculatorResources.h"

#include <functional>
#include <string>

inline void prepareFreshCalculator(const std::string& windowsDirectory,
                                   const std::function<void(const std::string&, const std::string&)>& writeFile)
{
    mainWindowHandle = 0;
    mainMenu = 0;
    decimals = -1;
    redNegatives = 0;
    syntaxCommand = CMD_SYNTAX_CALCULATOR;
    demoLock = 0;
    registerCalculatorResources();
    initFramework(1, 0);
    writeFile(windowsDirectory + "/win.ini", "[Nubrik]\nPath=" + windowsDirectory + "\n");
}
