// The demonstration's small dialog "DEMO_DLG": each Next, or the timer of
// a step that opened one of the calculator's menus, runs one step of the
// script on the calculator; Stop Demo, Esc and Close end it.
#pragma once

#include "framework/Dialog.h"

#include <initializer_list>
#include <string_view>

class DemoDialog : public Dialog {
public:
    explicit DemoDialog(HWND calculator);

    // Dialog
    LRESULT handleMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;

    // Runs the step with the current number, then counts it.
    void nextStep();
    WORD step() const { return m_step; }

    // A keystroke for the calculator's menu loop: a character or a key.
    struct MenuKey {
        UINT message;
        WPARAM code;
    };

private:
    enum class Then { Wait, Timer, TimerElseActivate };

    void runStep(WORD step);
    void showText(const char* text);
    // The lock is lifted for the sends and taken again after them.
    void unlockedCharacters(std::string_view characters);
    void unlockedCommands(std::initializer_list<WORD> commands);
    void lock(WORD on);
    void menuKeys(std::initializer_list<MenuKey> keys);
    void activateDialog();
    void startTimer(Then then);
    void selectTapeLines();
    void resizeCalculator(int height);
    void finish();

    HWND m_textControl { 0 };
    WORD m_step { 0 };
    HWND m_calculator;
    HWND m_dialog { 0 };
    // The calculator's rectangle with the entry line and the tape alone.
    RECT m_tapeWindow {};
};
