// 150 appends to the tape followed by one redraw of its list, the way a
// burst of keys reaches the screen. Run: build/bench/bench_list
#include "common/ModuleState.h"
#include "framework/Framework.h"
#include "platform/Headless.h"
#include "BenchMainWindow.h"
#include "tape/Tape.h"
#include "tape/TapeEntry.h"

#include <benchmark/benchmark.h>

namespace {

Tape* g_tape = nullptr;
long g_itemsDrawn = 0;

// The main window hands the list's owner drawing to the tape, as the
// calculator's main window does.
LRESULT CALLBACK mainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MEASUREITEM:
        g_tape->onMeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        return 1;
    case WM_DRAWITEM:
        ++g_itemsDrawn;
        g_tape->onDrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return 1;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

struct TapeWindow {
    TapeWindow()
    {
        g_tape = &tape;
        mainWindowHandle = createBenchMainWindow(260, 400, WS_VISIBLE, mainWindowProc);
        tape.lines = 12;
        tape.shown = 1;
        tape.create(8);
        headless::pumpMessages();
    }
    Tape tape;
};

TapeWindow& tapeWindow()
{
    static TapeWindow instance;
    return instance;
}

void BM_AppendThenRedraw(benchmark::State& state)
{
    TapeWindow& w = tapeWindow();
    for (auto _ : state) {
        state.PauseTiming();
        w.tape.clearTape();
        headless::pumpMessages();
        g_itemsDrawn = 0;
        state.ResumeTiming();
        for (int i = 0; i < MaxTapeEntries; ++i)
            w.tape.appendEntry(new TapeEntry(1000.25 * i - 30000, i % 7 == 6 ? 'T' : '+', 0, ' '));
        UpdateWindow(w.tape.componentWindow);
    }
    state.counters["items"] = static_cast<double>(SendMessage(w.tape.componentWindow, LB_GETCOUNT, 0, 0));
    state.counters["drawn"] = static_cast<double>(g_itemsDrawn);
}

BENCHMARK(BM_AppendThenRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
