// The calculator as a soak drives it: started headless in its own folder,
// given each step as a user's input, and checked after each one. Modal
// loops (menus, dialogs, questions) get the step's remaining keys, then
// Esc, so no step can wait for input that never comes.
#pragma once

#include "shell/MainWindow.h"
#include "calculator/soak/SoakSteps.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>

class SoakCalculator {
public:
    // folder: the Windows directory, home of win.ini, nubrik.ini and the tapes.
    SoakCalculator(const std::string& folder, WORD syntax, std::function<void(const std::string&)> onFatal);
    ~SoakCalculator();

    void perform(const Step& step);
    // Empty when every rule holds; else what broke.
    std::string brokenRule();
    // The heap in use, for the check that memory stays flat (0 where unknown).
    static size_t heapInUse();

private:
    void start();
    void stop();
    void runQueue();
    // A key as the desktop delivers it; inside a modal loop it is queued.
    void deliverMenuKeys(const std::string& keys);
    void pressMenuKey(char key);
    void noteTapeState();
    void clickButton(std::uint32_t which);
    void selectLine(std::uint32_t line, std::uint32_t modifiers);
    void command(WORD id);
    bool onIdle();
    int answerMessageBox(UINT type);
    // The main window's descendants.
    int windowCount() const;
    // A top-level window other than the main one left open for long.
    std::string lingeringWindowRule();
    int shownComponents() const;
    std::string valueRule();
    std::string tapeRule();

    std::string m_folder;
    std::function<void(const std::string&)> m_onFatal;
    WORD m_exitStyleBefore { 2 };
    WORD m_syntax;
    std::unique_ptr<MainWindow> m_window;
    HACCEL m_accelerators { 0 };
    std::deque<char> m_pendingKeys;
    std::string m_pendingFileName;  // the name the next file dialog gets; empty: Cancel
    std::mt19937 m_answers;
    int m_idleCalls { 0 };
    bool m_asked { false };       // a question or a file dialog came up in this step
    bool m_quitPosted { false };
    bool m_modifiedBefore { false };
    bool m_mayClose { false };    // this step may end the program
    std::string m_vanished;
    // Windows counted for each set of shown components the first time it was seen.
    std::map<int, int> m_windowsFor;
    std::map<HWND, size_t> m_topLevelSince;
    size_t m_stepsDone { 0 };
};
