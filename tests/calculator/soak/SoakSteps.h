// The steps of a soak: what a user does to the calculator, one action at a
// time, drawn from a seeded generator so that any run can be repeated.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

enum class StepKind {
    TypeKeys,        // text: characters as typed on the keyboard
    PressKey,        // a: virtual key, b: modifiers
    MenuNavigation,  // text: the keys, one letter each (see SoakSteps.cpp)
    MenuCommand,     // a: command id
    ClickButton,     // a: which of the bars' buttons
    Paste,           // text: the desktop clipboard's new text
    SelectLines,     // a: which line, b: modifiers
    DeleteLines,
    ChangeSyntax,    // a: 0..2
    ChangeDecimals,  // a: 0..5
    ToggleComponent, // a: 0..6
    SaveAs,          // a: which file
    Open,            // a: which file
    Exit,
};

struct Step {
    StepKind kind = StepKind::TypeKeys;
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    std::string text;
    // Decides the answers to the questions this step raises.
    std::uint32_t answers = 0;
};

// How often each kind comes; menu navigation with Alt+H gets a share of its
// own, since that is where a vanished window was once seen.
struct StepMix {
    bool menuNavigationHeavy = false;
};

std::vector<Step> generateSteps(std::uint64_t seed, size_t count, StepMix mix = {});
std::string describe(const Step& step);
std::string describe(const std::vector<Step>& steps);

// The files a soak saves and opens, in its own folder.
std::string soakFileName(std::uint32_t which);
