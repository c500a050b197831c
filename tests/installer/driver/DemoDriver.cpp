// A program of the session that watches the demonstration as a user would:
// it presses Demo in the installer's main dialog, Next for every step that
// waits for it (and waits out the timer of the others), and after each step
// whose next one waits for Next writes what the calculator's windows show,
// one line a step:
//   step <n> lines=<tape lines> selected=<i>,<j>,... height=<pixels> texts=<text>|<text>|...
// (the texts last: they may hold blanks).
// Between two steps it types into the calculator as a user would and writes
// "input changed" if that changed anything. After the last step it presses
// Stop Demo, waits for the calculator to go, writes "closed" and ends the
// installer with Exit.
//   demo_driver [<last step>]
// Given a last step, it stops after it, writes "waiting for the installer's
// end" (the test then kills the installer), types into the calculator until
// that changes something, writes "unlocked", and closes the calculator.
#include "platform/Api.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr WPARAM DemoButton = 105;
constexpr WPARAM NextButton = 101;
constexpr WPARAM StopButton = 2;
constexpr WPARAM ExitButton = 2;
constexpr const char* DialogClass = "#32770";

bool isTimedStep(int step)
{
    for (int timed : { 1, 2, 8, 9, 17, 24, 25 })
        if (step == timed)
            return true;
    return false;
}

// Serves the calls of the other programs while it waits.
bool eventually(const std::function<bool()>& condition, int waitMs)
{
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(waitMs))
            return false;
        MSG message;
        while (PeekMessage(&message, 0, 0, 0, PM_REMOVE))
            DispatchMessage(&message);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void pause(int milliseconds)
{
    eventually([] { return false; }, milliseconds);
}

HWND waitForWindow(const char* className, const char* title)
{
    HWND found = 0;
    eventually([&] { return (found = FindWindow(className, title)) != 0; }, 10000);
    return found;
}

// The calculator's child windows: handles are leased to a program in blocks
// of 256, and its windows take them in order, so they lie in the block of
// its main window and the next; only those inside its frame count.
std::vector<HWND> childrenOf(HWND main)
{
    RECT frame {};
    GetWindowRect(main, &frame);
    std::vector<HWND> children;
    const unsigned base = static_cast<unsigned>(main) & ~0xFFu;
    for (unsigned h = base; h < base + 512 && h <= 0xAFFF; ++h) {
        HWND hwnd = static_cast<HWND>(h);
        if (hwnd == main || !IsWindow(hwnd))
            continue;
        RECT rect {};
        GetWindowRect(hwnd, &rect);
        if (rect.left >= frame.left && rect.right <= frame.right && rect.top >= frame.top && rect.bottom <= frame.bottom)
            children.push_back(hwnd);
    }
    return children;
}

std::string textsOf(const std::vector<HWND>& windows)
{
    std::string texts;
    for (HWND hwnd : windows) {
        char text[256] = "";
        GetWindowText(hwnd, text, sizeof text);
        if (text[0])
            texts += std::string(texts.empty() ? "" : "|") + text;
    }
    return texts;
}

// The tape is the one list box: the only child that counts lines.
HWND tapeOf(const std::vector<HWND>& windows)
{
    for (HWND hwnd : windows)
        if (SendMessage(hwnd, LB_GETCOUNT, 0, 0) > 0)
            return hwnd;
    return 0;
}

void report(int step, HWND calculator)
{
    const std::vector<HWND> windows = childrenOf(calculator);
    HWND tape = tapeOf(windows);
    int lines = tape ? static_cast<int>(SendMessage(tape, LB_GETCOUNT, 0, 0)) : 0;
    std::string selected;
    for (int i = 0; i < lines; ++i)
        if (SendMessage(tape, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0)
            selected += (selected.empty() ? "" : ",") + std::to_string(i);
    RECT rect {};
    GetWindowRect(calculator, &rect);
    std::printf("step %d lines=%d selected=%s height=%d texts=%s\n", step, lines, selected.c_str(),
                static_cast<int>(rect.bottom - rect.top), textsOf(windows).c_str());
    std::fflush(stdout);
}

// What a user types into the locked calculator changes none of its windows.
void tryInput(HWND calculator)
{
    const std::string before = textsOf(childrenOf(calculator));
    for (char c : std::string("9+"))
        SendMessage(calculator, WM_CHAR, static_cast<WPARAM>(c), 0);
    SendMessage(calculator, WM_COMMAND, 217, 0);
    if (textsOf(childrenOf(calculator)) != before)
        std::printf("input changed\n");
}

// With the installer gone, the calculator takes a user's keys again.
void waitForUnlock(HWND calculator)
{
    std::printf("waiting for the installer's end\n");
    std::fflush(stdout);
    const std::string before = textsOf(childrenOf(calculator));
    if (eventually([&] {
            SendMessage(calculator, WM_CHAR, static_cast<WPARAM>('9'), 0);
            return textsOf(childrenOf(calculator)) != before;
        }, 20000))
        std::printf("unlocked\n");
    PostMessage(calculator, WM_CLOSE, 0, 0);
    if (eventually([&] { return !IsWindow(calculator); }, 10000))
        std::printf("closed\n");
    std::fflush(stdout);
}

}  // namespace

int PASCAL WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int)
{
    const int lastStep = commandLine && commandLine[0] ? std::atoi(commandLine) : 29;
    HWND main = waitForWindow(DialogClass, "Vesk's Nubrik Installation");
    if (!main) {
        std::printf("no installer\n");
        return 1;
    }
    PostMessage(main, WM_COMMAND, DemoButton, 0);
    HWND demo = waitForWindow(DialogClass, "Vesk's Nubrik Demonstration");
    HWND calculator = waitForWindow("Nubrik", "Vesk's Nubrik");
    if (!demo || !calculator) {
        std::printf("no demonstration\n");
        return 1;
    }
    for (int step = 0; step <= lastStep; ++step) {
        if (isTimedStep(step))
            pause(3500);
        else
            SendMessage(demo, WM_COMMAND, NextButton, 0);
        // The menu keys of a step are taken by the calculator after it.
        pause(300);
        // Looking at every window of the calculator takes a while; it is
        // done only where no timer brings the next step meanwhile.
        if (!isTimedStep(step + 1))
            report(step, calculator);
        if (step == 3 || step == 14)
            tryInput(calculator);
    }
    if (lastStep < 29) {
        waitForUnlock(calculator);
        return 0;
    }
    PostMessage(demo, WM_COMMAND, StopButton, 0);
    if (eventually([&] { return !IsWindow(calculator); }, 10000))
        std::printf("closed\n");
    std::fflush(stdout);
    PostMessage(main, WM_COMMAND, ExitButton, 0);
    return 0;
}
