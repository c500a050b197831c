/*
 * Keeps one process-wide record of the messages delivered to the test window class. Windows made
 * by the two create functions below belong to that class, so their messages arrive in the window
 * procedure, which stores them, offers them to the test's handler and falls back to the default
 * processing. Tests then query the record by window and message number.
 */
#include "MessageLog.h"

#include <algorithm>

MessageLog& MessageLog::instance()
{
    static MessageLog log;
    return log;
}

void MessageLog::registerClass(UINT classStyle)
{
    // The singleton outlives a single test, so messages and a handler left by the previous test
    // must go before new windows appear.
    instance().clear();
    instance().handler = nullptr;
    WNDCLASS wc;
    wc.style = classStyle;
    wc.lpfnWndProc = &MessageLog::procedure;
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = TEST_CLASS;
    RegisterClass(&wc);
}

LRESULT MessageLog::procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    MessageLog& log = instance();
    log.m_messages.push_back(LoggedMessage { hwnd, message, wParam, lParam });
    if (log.handler) {
        // An engaged result ends the message even when its value is 0; only nullopt reaches
        // DefWindowProc.
        if (std::optional<LRESULT> result = log.handler(hwnd, message, wParam, lParam))
            return *result;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

std::vector<UINT> MessageLog::numbersFor(HWND hwnd) const
{
    std::vector<UINT> numbers;
    for (const LoggedMessage& m : m_messages) {
        if (m.hwnd == hwnd)
            numbers.push_back(m.message);
    }
    return numbers;
}

bool MessageLog::received(HWND hwnd, UINT message) const { return count(hwnd, message) > 0; }

int MessageLog::count(HWND hwnd, UINT message) const
{
    return static_cast<int>(std::count_if(m_messages.begin(), m_messages.end(), [&](const LoggedMessage& m) {
        return m.hwnd == hwnd && m.message == message;
    }));
}

HWND createTopLevel(int x, int y, int width, int height, DWORD style)
{
    return CreateWindow(TEST_CLASS, "Test", style, x, y, width, height, 0, 0, 1, nullptr);
}

HWND createChild(HWND parent, int id, int x, int y, int width, int height, DWORD style)
{
    // For a child window the menu argument carries the control id.
    return CreateWindow(TEST_CLASS, "", style, x, y, width, height, parent, static_cast<HMENU>(id), 1, nullptr);
}
