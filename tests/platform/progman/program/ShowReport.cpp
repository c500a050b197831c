// A program for the login starter's test: it shows its window with the show
// command it was given and writes to $SHOW_REPORT_FILE how that turned out.
#include "platform/Api.h"

#include <cstdio>
#include <cstdlib>

int PASCAL WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand)
{
    WNDCLASS windowClass {};
    windowClass.lpfnWndProc = DefWindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = "ShowReport";
    RegisterClass(&windowClass);
    const HWND window = CreateWindow("ShowReport", "Show Report", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, 0, 0,
                                     instance, nullptr);
    ShowWindow(window, showCommand);
    const char* report = std::getenv("SHOW_REPORT_FILE");
    FILE* file = report ? std::fopen(report, "w") : nullptr;
    if (!file)
        return 1;
    std::fprintf(file, "show=%d iconic=%d visible=%d active=%d inherited=%d\n", showCommand,
                 IsIconic(window) ? 1 : 0, IsWindowVisible(window) ? 1 : 0, GetActiveWindow() == window ? 1 : 0,
                 std::getenv("NUBRIK_SHOW_COMMAND") ? 1 : 0);
    std::fclose(file);
    DestroyWindow(window);
    return 0;
}
