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
#include "tape/TapeClipboard.h"
#include "tape/TapeEntry.h"
#include "tape/TapeFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <malloc.h>
#include <unistd.h>

namespace {

constexpr size_t PasteSize = 10 * 1024 * 1024;

// A column of figures as another program would copy it: values of varying
// length, some negative, each line ended as given.
std::string figures(size_t bytes, const char* lineEnd)
{
    std::string out;
    out.reserve(bytes + 64);
    unsigned seed = 12345;
    while (out.size() < bytes) {
        seed = seed * 1103515245u + 12345u;
        char line[48];
        double value = static_cast<double>(seed % 10000000u) / 100.0;
        std::snprintf(line, sizeof line, seed & 0x10000u ? "%.2f%s" : "-%.2f%s", value, lineEnd);
        out += line;
    }
    return out;
}

// The figures as the layer's clipboard holds them: CR LF line ends.
const std::string& pastedText()
{
    static const std::string text = figures(PasteSize, "\r\n");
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

// What another program offers: figures as pastedText, or empty lines only.
enum class PastedKind { Figures, EmptyLines };

std::string pasteOfSize(PastedKind kind, size_t bytes)
{
    // Empty lines count between numbers only: one number on each side.
    if (kind == PastedKind::EmptyLines)
        return "1" + std::string(bytes - 3, '\n') + "2\n";
    return figures(bytes, "\n");
}

// The process's resident memory (VmRSS) or its peak since the last reset
// (VmHWM), in KiB.
long memoryKiB(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    size_t length = std::strlen(field);
    while (std::getline(status, line)) {
        if (line.compare(0, length, field) == 0)
            return std::atol(line.c_str() + length + 1);
    }
    return 0;
}

// Lets the peak start again from the memory in use now.
void resetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The whole Paste (or Paste Only Numbers) of text that another program put
// on the clipboard, as the Edit menu runs it: the clipboard's text taken
// in, parsed, the lines appended to the tape and its list brought up to
// date. Arguments: megabytes of text, 0 figures or 1 empty lines. The peak
// counter is what the paste needed beyond the memory in use before it
// (the other program's copy of the text included there).
void BM_PasteFromTheDesktopClipboard(benchmark::State& state)
{
    Calculator& calc = calculator();
    size_t bytes = static_cast<size_t>(state.range(0)) * 1024 * 1024;
    PastedKind kind = state.range(1) == 0 ? PastedKind::Figures : PastedKind::EmptyLines;
    headless::setDesktopClipboardText(pasteOfSize(kind, bytes));
    long peakKiB = 0;
    for (auto _ : state) {
        // Memory freed by the cases before goes back first, so that what
        // this paste takes shows in the peak.
        malloc_trim(0);
        resetPeakMemory();
        long before = memoryKiB("VmRSS:");
        pasteFromClipboard(*calc.engine, calc.tape, kind == PastedKind::Figures ? CMD_PASTE_NUMBERS : CMD_PASTE);
        long peak = memoryKiB("VmHWM:") - before;
        peakKiB = peak > peakKiB ? peak : peakKiB;
    }
    headless::clearDesktopClipboard();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["peak MiB"] = static_cast<double>(peakKiB) / 1024.0;
    state.counters["lines kept"] = calc.tape.entries.count();
}
BENCHMARK(BM_PasteFromTheDesktopClipboard)
    ->ArgNames({ "MB", "empty lines" })
    ->Args({ 10, 0 })
    ->Args({ 100, 0 })
    ->Args({ 10, 1 })
    ->Args({ 100, 1 })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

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
