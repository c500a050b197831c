// The headless layer with a main window for the calculator's parts to live
// in, as the benchmarks need it. The window procedure defaults to the plain
// one; a benchmark that draws the tape passes its own.
#pragma once

#include "framework/Framework.h"
#include "platform/Headless.h"

inline LRESULT CALLBACK plainBenchWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Installs the headless layer and returns a new main window of the given
// size (0 when the layer cannot create one).
inline HWND createBenchMainWindow(int width, int height, DWORD extraStyle = 0, WNDPROC procedure = plainBenchWindowProc)
{
    headless::install();
    initFramework(1, 0);
    WNDCLASS wc {};
    wc.lpfnWndProc = procedure;
    wc.hbrBackground = COLOR_WINDOW + 1;
    wc.lpszClassName = "BenchMain";
    RegisterClass(&wc);
    return CreateWindow("BenchMain", "Bench", WS_OVERLAPPEDWINDOW | extraStyle, 0, 0, width, height, 0, 0, 1, nullptr);
}
