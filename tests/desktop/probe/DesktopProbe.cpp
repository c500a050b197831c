// A small program of the layer for the desktop tests: a main window with a
// menu bar, an edit field and a button. It writes what a test needs to know
// to the file named by $NUBRIK_PROBE_LOG, one line per fact:
//   size <width> <height>     after each WM_SIZE
//   text <edit text>          when File > Dump is chosen and when it closes
//   command <id>              for every menu command
// File > Exit destroys the window and the program ends with exit code 0.
#include "platform/Api.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int ID_EDIT = 10;
constexpr int ID_BUTTON = 11;
constexpr UINT CMD_DUMP = 100;
constexpr UINT CMD_EXIT = 101;
constexpr UINT CMD_ABOUT = 102;
constexpr UINT CMD_TOPMOST = 103;

void writeLog(const std::string& line)
{
    const char* path = std::getenv("NUBRIK_PROBE_LOG");
    if (!path)
        return;
    if (std::FILE* log = std::fopen(path, "a")) {
        std::fprintf(log, "%s\n", line.c_str());
        std::fclose(log);
    }
}

void dumpEdit(HWND window)
{
    char text[512] = {};
    GetWindowText(GetDlgItem(window, ID_EDIT), text, sizeof text);
    writeLog(std::string("text ") + text);
}

void createControls(HWND window)
{
    CreateWindow("Edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, 10, 10, 220, 26, window,
                 static_cast<HMENU>(ID_EDIT), 0, nullptr);
    CreateWindow("Button", "OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 10, 50, 90, 30, window,
                 static_cast<HMENU>(ID_BUTTON), 0, nullptr);
}

void onCommand(HWND window, UINT id)
{
    writeLog("command " + std::to_string(id));
    switch (id) {
    case CMD_DUMP: dumpEdit(window); break;
    case CMD_EXIT: DestroyWindow(window); break;
    case CMD_TOPMOST: SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); break;
    default: break;
    }
}

LRESULT CALLBACK probeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: createControls(window); return 0;
    case WM_SETFOCUS: SetFocus(GetDlgItem(window, ID_EDIT)); return 0;
    case WM_SIZE:
        writeLog("size " + std::to_string(LOWORD(lParam)) + " " + std::to_string(HIWORD(lParam)));
        return 0;
    case WM_COMMAND: onCommand(window, wParam); return 0;
    case WM_DESTROY:
        dumpEdit(window);
        PostQuitMessage(0);
        return 0;
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}

void addMenu()
{
    AddMenuResource("ProbeMenu", {
        {"&File", 0, MF_POPUP, {
            {"&Dump\tF5", CMD_DUMP, 0, {}},
            {"Keep on &Top", CMD_TOPMOST, 0, {}},
            {"", 0, MF_SEPARATOR, {}},
            {"E&xit", CMD_EXIT, 0, {}},
        }},
        {"&Help", 0, MF_POPUP | MF_HELP, {
            {"&About", CMD_ABOUT, 0, {}},
        }},
    });
    AddAcceleratorResource("ProbeKeys", {{FVIRTKEY, VK_F1 + 4, CMD_DUMP}});
}

}  // namespace

int PASCAL WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand)
{
    addMenu();
    WNDCLASS wc;
    wc.lpfnWndProc = probeProc;
    wc.hInstance = instance;
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszMenuName = "ProbeMenu";
    wc.lpszClassName = "NubrikProbe";
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    if (!RegisterClass(&wc))
        return 1;
    HWND window = CreateWindow("NubrikProbe", "Nubrik Desktop Probe", WS_OVERLAPPEDWINDOW, 100, 100, 320, 160, 0, 0,
                               instance, nullptr);
    if (!window)
        return 1;
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    HACCEL keys = LoadAccelerators(instance, "ProbeKeys");
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        if (!TranslateAccelerator(window, keys, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    return static_cast<int>(msg.wParam);
}
