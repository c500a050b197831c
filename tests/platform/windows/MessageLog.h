// A window class for the core's tests whose procedure writes down every
// message it gets, then does the default processing (or what the test set).
#pragma once

#include "platform/Api.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct LoggedMessage {
    HWND hwnd = 0;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

class MessageLog {
public:
    // Registers the class "CoreTestWindow" (once per installed layer).
    static void registerClass(UINT classStyle = 0);
    static MessageLog& instance();

    void clear() { m_messages.clear(); }
    const std::vector<LoggedMessage>& messages() const { return m_messages; }
    // The messages of interest, in order, as "hwnd:WM_NAME" words.
    std::vector<UINT> numbersFor(HWND hwnd) const;
    bool received(HWND hwnd, UINT message) const;
    int count(HWND hwnd, UINT message) const;
    // Called before the default processing; a value ends the message with that result.
    std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)> handler;

    static LRESULT procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

private:
    std::vector<LoggedMessage> m_messages;
};

constexpr const char* TEST_CLASS = "CoreTestWindow";

HWND createTopLevel(int x = 100, int y = 50, int width = 200, int height = 150, DWORD style = WS_OVERLAPPEDWINDOW);
HWND createChild(HWND parent, int id, int x, int y, int width, int height, DWORD style = WS_CHILD | WS_VISIBLE);
