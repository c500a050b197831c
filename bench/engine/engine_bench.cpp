// Keystroke cost and Use over a full tape. Run: build/bench/bench_engine
#include "common/CommandIds.h"
#include "common/ModuleState.h"
#include "engine/Engine.h"
#include "framework/Framework.h"
#include "platform/Headless.h"
#include "shell/EntryLine.h"
#include "shell/MemoryBar.h"
#include "shell/TrigBar.h"
#include "BenchMainWindow.h"
#include "tape/Tape.h"
#include "tape/TapeEntry.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string_view>

namespace {

// The parts a key reaches, with the entry line's and the tape's windows
// when the layer can create them.
struct Calculator {
    Calculator()
    {
        mainWindowHandle = createBenchMainWindow(300, 600);
        tape.lines = 8;
        if (mainWindowHandle) {
            tape.create(0);
            entryLine.create(200);
        }
    }
    void useSyntax(WORD command)
    {
        engine.reset();
        engine = createEngine(command, tape, memoryBar, entryLine, trigBar);
    }
    Tape tape;
    MemoryBar memoryBar;
    EntryLine entryLine;
    TrigBar trigBar;
    std::unique_ptr<Engine> engine;
};

Calculator& calculator()
{
    static Calculator instance;
    return instance;
}

// A mix of digits, operators and totals as a user keys them; every
// operator writes a tape line and every key refreshes the entry line.
std::string_view keysOf(WORD syntax)
{
    switch (syntax) {
    case CMD_SYNTAX_NUBRIK:
        return "1234.5+678+90-12x3=+T";
    case CMD_SYNTAX_RPN:
        return "1234.5E678+90-12x3/";
    default:
        return "1234.5+678-90x12/3=";
    }
}

void BM_Keystroke(benchmark::State& state)
{
    Calculator& c = calculator();
    WORD syntax = static_cast<WORD>(state.range(0));
    c.useSyntax(syntax);
    std::string_view keys = keysOf(syntax);
    size_t next = 0;
    for (auto _ : state) {
        c.engine->handleKey(static_cast<unsigned char>(keys[next]));
        next = next + 1 == keys.size() ? 0 : next + 1;
    }
    state.counters["windows"] = c.tape.componentWindow != 0 && c.entryLine.textWindow() != 0;
}
BENCHMARK(BM_Keystroke)
    ->Arg(CMD_SYNTAX_CALCULATOR)
    ->Arg(CMD_SYNTAX_NUBRIK)
    ->Arg(CMD_SYNTAX_RPN)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// Fills the tape with 150 recorded lines and selects them all.
void prepareFullTape(Calculator& c)
{
    c.tape.clearTape();
    for (int i = 0; i < MaxTapeEntries; ++i)
        c.tape.appendEntry(new TapeEntry(i + 0.25, i % 3 == 0 ? 'x' : '+', 0, ' '));
    c.tape.selectLines(CMD_SELECT_ALL);
}

void BM_UseFullTape(benchmark::State& state)
{
    Calculator& c = calculator();
    if (c.tape.componentWindow == 0) {
        state.SkipWithError("the layer cannot create the tape's list box, so nothing can be selected");
        return;
    }
    c.useSyntax(static_cast<WORD>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        c.engine->handleKey(27);
        prepareFullTape(c);
        state.ResumeTiming();
        c.engine->useSelected();
    }
    prepareFullTape(c);
    EntryList selected;
    state.counters["selected"] = c.tape.collectSelected(selected);
}
BENCHMARK(BM_UseFullTape)
    ->Arg(CMD_SYNTAX_CALCULATOR)
    ->Arg(CMD_SYNTAX_NUBRIK)
    ->Arg(CMD_SYNTAX_RPN)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
