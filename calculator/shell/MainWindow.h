// The calculator's one top-level window. It owns the engine, the entry
// line, the six bars and the tape for the whole run, lays them out in one
// column and routes every command and typed key.
#pragma once

#include "engine/Engine.h"
#include "framework/String.h"
#include "framework/Window.h"
#include "shell/EntryLine.h"
#include "shell/FinanceBar.h"
#include "shell/FunctionsBar.h"
#include "shell/MemoryBar.h"
#include "shell/NumberPad.h"
#include "shell/StatisticsBar.h"
#include "shell/TrigBar.h"
#include "tape/Tape.h"

#include <memory>

class MainWindow : public Window {
public:
    MainWindow();
    ~MainWindow() override;

    // WindowObject
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Window
    LPCSTR className() override;

    // Start-up and settings (Settings.cpp).
    HWND startUp();
    void saveSettings();
    void applySyntax(WORD command);
    void applyDecimals(int n);
    void applyRedNegatives(WORD flag);
    void applyKeepOnTop(WORD flag);
    std::string profilePath() const;

    // Layout (Layout.cpp). newClientHeight is 0 unless the user resized the window.
    void layoutWindow(int showCommand, int newClientHeight);

    // Commands and keys (Commands.cpp). Nonzero when the command was handled.
    WORD onCommand(WORD command, WORD low, WORD high);
    WORD echoKey(WORD character);
    void handleChar(WORD character);
    // The demonstration's lock and its holder (DemoLock.cpp).
    void setDemoLock(WORD value);
    void onProgramEnded(DWORD program);

    std::unique_ptr<Engine> engine;
    EntryLine entryLine;
    FinanceBar financeBar;
    FunctionsBar functionsBar;
    Tape tape;
    String programDirectory;
    MemoryBar memoryBar;
    NumberPad numberPad;
    WORD keepOnTop { 0 };
    StatisticsBar statisticsBar;
    TrigBar trigBar;
    int minimumHeight { 0 };

private:
    LRESULT onSize(WPARAM kind, LPARAM lParam);
    void onGetMinMaxInfo(MINMAXINFO* info) const;
    void onClose();
    void placeComponent(Component& component, int& y, int& gap);
    WORD dispatchCommand(WORD command, WORD low, WORD high);
    bool tapeCommand(WORD command);
    bool settingsCommand(WORD command);
    bool calculationCommand(WORD command, WORD low);
    bool windowCommand(WORD command);
    WORD onListNotification(WORD high);
    void sendKey(WORD key);
    void toggleComponent(WORD command);
    Component* componentOfCommand(WORD command);
    void readShownFlags(const char* profile);
    void writeShownFlags(const char* profile);
    void keepTitleBarOnScreen();

    // The saved position has been checked against the screens (first layout).
    bool m_placedOnScreen { false };
    // The program that set the demonstration's lock; 0 when the calculator
    // itself did, or none is set.
    DWORD m_lockHolder { 0 };
};
