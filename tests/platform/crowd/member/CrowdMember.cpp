// A sender of the crowd test: one top-level window of class "CrowdMember"
// that carries out the requests of CrowdMessages.h with the layer's public
// calls and reports back by post. Its timer asks its own window every
// 100 ms and writes a line per answer to the heartbeat file, so the test
// sees it keep working when the session is gone.
//   crowd_member <title> <heartbeat file>
#include "../CrowdMessages.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

using namespace crowd;

namespace {

HWND g_self = 0;
std::string g_title;
std::FILE* g_heartbeat = nullptr;
LRESULT g_acks = 0;
LRESULT g_pings = 0;

using Clock = std::chrono::steady_clock;

WPARAM millisecondsSince(Clock::time_point start)
{
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    return static_cast<WPARAM>(waited > 0xFFFF ? 0xFFFF : waited);
}

void beat()
{
    if (!g_heartbeat)
        return;
    const LRESULT length = SendMessage(g_self, WM_GETTEXTLENGTH, 0, 0);
    std::fputs(length == static_cast<LRESULT>(g_title.size()) ? "ok\n" : "wrong\n", g_heartbeat);
    std::fflush(g_heartbeat);
}

LRESULT memberProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND reportTo = static_cast<HWND>(lParam);
    switch (message) {
    case CrowdAsk: {
        const auto start = Clock::now();
        const LRESULT answer = SendMessage(static_cast<HWND>(wParam), WM_GETTEXTLENGTH, 0, 0);
        PostMessage(reportTo, CrowdAnswered, millisecondsSince(start), answer);
        return 0;
    }
    case CrowdCheck:
        PostMessage(reportTo, CrowdChecked, wParam, IsWindow(static_cast<HWND>(wParam)));
        return 0;
    case CrowdPost:
        PostMessage(reportTo, CrowdPosted, wParam, PostMessage(static_cast<HWND>(wParam), CrowdPing, hwnd, 0));
        return 0;
    case CrowdFind:
        PostMessage(reportTo, CrowdFound, 0, FindWindow(CalculatorClass, CalculatorTitle));
        return 0;
    case CrowdHello:
        SendMessage(static_cast<HWND>(wParam), CrowdAck, hwnd, 0);
        return 1;
    case CrowdAck:
        ++g_acks;
        return 1;
    case CrowdShout:
        g_acks = 0;
        SendMessage(HWND_BROADCAST, CrowdHello, hwnd, 0);
        PostMessage(reportTo, CrowdShouted, 0, g_acks);
        return 0;
    case CrowdPing:
        ++g_pings;
        return 0;
    case CrowdPings:
        return g_pings;
    case WM_TIMER:
        beat();
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

int PASCAL WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int)
{
    const std::string words = commandLine ? commandLine : "";
    const size_t space = words.find(' ');
    g_title = words.substr(0, space);
    if (space != std::string::npos)
        g_heartbeat = std::fopen(words.substr(space + 1).c_str(), "a");

    WNDCLASS wc;
    wc.lpfnWndProc = memberProc;
    wc.hInstance = instance;
    wc.lpszClassName = "CrowdMember";
    if (!RegisterClass(&wc))
        return 2;
    g_self = CreateWindow("CrowdMember", g_title.c_str(), WS_OVERLAPPEDWINDOW, 10, 10, 200, 100, 0, 0, instance,
                          nullptr);
    if (!g_self)
        return 3;
    ShowWindow(g_self, SW_SHOWNORMAL);
    SetTimer(g_self, 1, 100, nullptr);
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0) > 0)
        DispatchMessage(&msg);
    return 0;
}
