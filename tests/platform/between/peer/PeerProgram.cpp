// A small program of the layer's public API that the tests between
// programs start: one top-level window that answers the messages of
// PeerMessages.h, until it is closed.
//   between_peer <class> <title> [hidden]
#include "../PeerMessages.h"
#include "platform/Api.h"

#include <cctype>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

using namespace between;

namespace {

// Stays 0 until CreateWindow returns in WinMain, so messages handled during creation find no
// window here.
HWND g_self = 0;

// The shared block's text marked as seen, and a new block with it in capitals.
LRESULT answerMemory(HGLOBAL block)
{
    char* text = static_cast<char*>(GlobalLock(block));
    if (!text)
        return 0;
    // Copied before the block is overwritten, because the capitals are made from the old text.
    std::string upper = text;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Five bytes are the four letters and the terminator, so the shared block needs room for five
    // however short its text is.
    std::memcpy(text, "seen", 5);
    GlobalUnlock(block);
    HGLOBAL answer = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(upper.size() + 1));
    char* bytes = static_cast<char*>(GlobalLock(answer));
    if (!bytes)
        return 0;
    std::memcpy(bytes, upper.c_str(), upper.size() + 1);
    GlobalUnlock(answer);
    // The new block is unlocked but not freed here, so it outlives this call and its handle can
    // serve as the answer.
    return answer;
}

// An atom named "abc" is answered with the atom of "abc seen"; one whose name can't be read gives
// 0. Nothing here deletes the new atom.
LRESULT answerAtom(ATOM atom)
{
    char name[256] = "";
    if (GlobalGetAtomName(atom, name, sizeof name) == 0)
        return 0;
    return GlobalAddAtom((std::string(name) + " seen").c_str());
}

// The bits add up: a visible, active and focused window answers 2 + 4 + 8 = 14. With the focus on
// a child window, StateFocused is missing.
LRESULT state()
{
    LRESULT bits = 0;
    if (IsIconic(g_self))
        bits |= StateIconic;
    if (IsWindowVisible(g_self))
        bits |= StateVisible;
    if (GetActiveWindow() == g_self)
        bits |= StateActive;
    if (GetFocus() == g_self)
        bits |= StateFocused;
    return bits;
}

// Focus moved more than once in one handler, as a button flash does.
LRESULT focusAround(HWND self, WPARAM ending)
{
    char className[64] = "";
    GetClassName(self, className, sizeof className);
    HWND first = GetWindow(self, GW_CHILD);
    if (!first) {
        // Made on the first request and found again by GW_CHILD on later ones. They are of this
        // window's own class, so peerProc serves them too.
        for (int i = 0; i < 2; ++i)
            CreateWindow(className, "", WS_CHILD | WS_VISIBLE, 0, 10 * i, 50, 10, self, 0, 0, nullptr);
        first = GetWindow(self, GW_CHILD);
    }
    SetFocus(first);
    HWND last = ending == 0 ? GetWindow(first, GW_HWNDNEXT) : self;
    SetFocus(last);
    // The answer is the window that was asked to take the focus, not what GetFocus says, so the
    // asker can compare the two.
    return last;
}

LRESULT peerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case PeerEcho:
        return static_cast<LRESULT>(wParam) + lParam;
    case PeerNest:
        // Depth 2 goes 2, 1, 0 between the two programs and comes back as 1, 2, 3. Each side must
        // serve incoming sends while it waits for its own answer.
        return answerNest(hwnd, wParam, lParam);
    case PeerPostBack: {
        const HWND target = static_cast<HWND>(lParam);
        // wParam numbers the posts in order. PostedOther lies outside the range PostedFirst to
        // PostedSecond, so a filter on that range passes it over.
        PostMessage(target, PostedFirst, 1, 0);
        PostMessage(target, PostedOther, 2, 0);
        PostMessage(target, PostedSecond, 3, 0);
        return 1;
    }
    case PeerAtom:
        return answerAtom(static_cast<ATOM>(wParam));
    case PeerMemory:
        return answerMemory(static_cast<HGLOBAL>(wParam));
    case PeerState:
        return state();
    case PeerHang:
        std::this_thread::sleep_for(std::chrono::minutes(1));
        return 0;
    case PeerCross: {
        // Waits for the other peer's answer, 1007, before reporting. Two peers crossing each other
        // both wait here and must still serve each other's echo.
        const LRESULT answer = SendMessage(static_cast<HWND>(wParam), PeerEcho, 7, 1000);
        PostMessage(static_cast<HWND>(lParam), PeerReport, hwnd, answer);
        return 0;
    }
    case PeerLock:
        // Sent from this process, so the locked window sees this peer as the sender and not the
        // test that asked for it.
        return SendMessage(static_cast<HWND>(wParam), WM_COMMAND, LockCommand, lParam);
    case PeerFocusAround:
        return focusAround(hwnd, wParam);
    case PeerHello:
        SendMessage(static_cast<HWND>(wParam), PeerAck, hwnd, 0);
        return 1;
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
    std::string words = commandLine ? commandLine : "";
    const size_t first = words.find(' ');
    // "Locker Main hidden" splits at 6 and 11, so the title is the four characters from 7. Without
    // a second space the length is huge and substr stops at the end; without a first, the class
    // name is also the title.
    const size_t second = first == std::string::npos ? std::string::npos : words.find(' ', first + 1);
    const std::string className = words.substr(0, first);
    const std::string title = first == std::string::npos ? className : words.substr(first + 1, second - first - 1);
    const bool hidden = second != std::string::npos && words.substr(second + 1) == "hidden";

    WNDCLASS wc;
    wc.lpfnWndProc = peerProc;
    wc.hInstance = instance;
    wc.lpszClassName = className.c_str();
    if (!RegisterClass(&wc))
        return 2;
    g_self = CreateWindow(className.c_str(), title.c_str(), WS_OVERLAPPEDWINDOW, 10, 10, 200, 100, 0, 0, instance,
                          nullptr);
    if (!g_self)
        return 3;
    // A plain show: the start-up information decides when WinExec gave one.
    if (!hidden)
        ShowWindow(g_self, SW_SHOWNORMAL);
    MSG msg;
    // Ends on WM_QUIT, which gives 0, and also on the error value -1.
    while (GetMessage(&msg, 0, 0, 0) > 0)
        DispatchMessage(&msg);
    return 0;
}
