// Paste and tape-file throughput. Run: build/bench/bench_tape
#include "common/CommandIds.h"
#include "common/ModuleState.h"
#include "engine/Engine.h"
#include "framework/Framework.h"
#include "platform/Headless.h"
#include "shell/EntryLine.h"
#include "shell/MemoryBar.h"
#include "shell/TrigBar.h"
#include "BenchMainWindow.h"
#include "tape/PasteParser.h"
#include "tape/Tape.h"
#include "tape/TapeEntry.h"
#include "tape/TapeFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr size_t PasteSize = 10 * 1024 * 1024;

// A column of figures as another program would copy it: grouped values of
// varying length, some negative, CR LF line ends.
const std::string& pastedText()
{
    static const std::string text = [] {
        std::string out;
        out.reserve(PasteSize + 64);
        unsigned seed = 12345;
        while (out.size() < PasteSize) {
            seed = seed * 1103515245u + 12345u;
            char line[48];
            double value = static_cast<double>(seed % 10000000u) / 100.0;
            std::snprintf(line, sizeof line, seed & 0x10000u ? "%.2f\r\n" : "-%.2f\r\n", value);
            out += line;
        }
        return out;
    }();
    return text;
}

// The calculator's parts a paste reaches, with the tape's list box when
// the layer can create one.
struct Calculator {
    Calculator()
    {
        mainWindowHandle = createBenchMainWindow(300, 600);
        tape.lines = 25;
        if (mainWindowHandle)
            tape.create(0);
        engine = createEngine(CMD_SYNTAX_CALCULATOR, tape, memoryBar, entryLine, trigBar);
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

void BM_ParsePasteAlone(benchmark::State& state)
{
    const std::string& text = pastedText();
    for (auto _ : state) {
        PasteParser parser(text.c_str(), CMD_PASTE_NUMBERS);
        PasteItem item;
        double sum = 0;
        while (parser.next(item))
            sum += item.value;
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParsePasteAlone)->Unit(benchmark::kMillisecond);

void BM_PasteOnlyNumbersToTape(benchmark::State& state)
{
    Calculator& calc = calculator();
    const std::string& text = pastedText();
    for (auto _ : state) {
        calc.tape.beginBulkChange();
        benchmark::DoNotOptimize(parsePaste(*calc.engine, text.c_str(), CMD_PASTE_NUMBERS));
        calc.tape.endBulkChange();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["lines kept"] = calc.tape.entries.count();
    state.counters["list box"] = calc.tape.componentWindow ? 1 : 0;
}
BENCHMARK(BM_PasteOnlyNumbersToTape)->Unit(benchmark::kMillisecond);

const std::string& benchDirectory()
{
    static const std::string directory = [] {
        char pattern[] = "/tmp/nubrik-bench-XXXXXX";
        return std::string(mkdtemp(pattern));
    }();
    return directory;
}

std::string fullTapeFile()
{
    return benchDirectory() + "/FULL.QX";
}

void fillTape(Tape& tape)
{
    tape.removeAllEntries();
    for (int i = 0; i < MaxTapeEntries; ++i)
        tape.entries.append(new TapeEntry(i * 1234.56 - 50000, i % 2 ? '+' : '-', 0, ' '));
}

void BM_SaveFullTape(benchmark::State& state)
{
    Tape tape;
    fillTape(tape);
    tape.file.setName(fullTapeFile().c_str());
    tape.file.nameUnconfirmed = 0;
    for (auto _ : state)
        tape.saveTape();
}
BENCHMARK(BM_SaveFullTape)->Unit(benchmark::kMicrosecond);

void BM_OpenFullTape(benchmark::State& state)
{
    Tape tape;
    fillTape(tape);
    tape.file.setName(fullTapeFile().c_str());
    tape.file.nameUnconfirmed = 0;
    tape.saveTape();
    for (auto _ : state) {
        // What openTape does once the name is chosen: read the whole file,
        // then replace the tape's entries.
        FILE* stream = std::fopen(fullTapeFile().c_str(), "rb");
        EntryList loaded;
        benchmark::DoNotOptimize(TapeFile::read(stream, loaded));
        std::fclose(stream);
        tape.removeAllEntries();
        while (TapeEntry* entry = loaded.removeAt(EntryList::Move::First))
            tape.entries.append(entry);
    }
}
BENCHMARK(BM_OpenFullTape)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(benchDirectory(), ignored);
    return 0;
}
