// Runs a list of soak steps on a fresh headless calculator in a child
// process and checks after every step what must always hold. A crash, a
// hang (a step that does not return within its bound) or a broken rule is
// a failure; its step and message come back to the caller.
#pragma once

#include "platform/Types.h"
#include "calculator/soak/SoakSteps.h"

#include <string>
#include <vector>

struct SoakOutcome {
    bool failed = false;
    size_t failingStep = 0;  // 0-based; meaningful when failed
    std::string message;
};

struct SoakOptions {
    WORD syntax = 0;                 // the syntax command the calculator starts in; 0: as saved
    unsigned stepTimeoutSeconds = 10;
    bool checkMemory = true;
};

SoakOutcome runSoak(const std::vector<Step>& steps, const SoakOptions& options);

// The shortest list found that still fails the same way: the failing
// prefix, then chunks taken out while the failure stays. Stops after
// about maxSeconds.
std::vector<Step> shrinkFailure(const std::vector<Step>& steps, const SoakOutcome& failure,
                                const SoakOptions& options, unsigned maxSeconds);
