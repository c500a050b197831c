// Reads and writes of profile keys in files of growing size. Run: build/bench/bench_profile
// A read or a batched write should cost the same whatever the size of the
// file; only the one replacement of the file at the end of a batch grows with it.
#include "platform/Api.h"
#include "platform/Headless.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// A Windows directory of its own with a "big.ini" of the given number of
// sections, each with a few keys (about 8 bytes a key line).
class ProfileFolder {
public:
    explicit ProfileFolder(int sections)
    {
        char pattern[] = "/tmp/nubrik-bench-XXXXXX";
        m_folder = mkdtemp(pattern);
        setenv("WINDIR", m_folder.c_str(), 1);
        headless::install();
        std::ofstream out(m_folder + "/big.ini");
        for (int s = 0; s < sections; ++s)
            out << "[S" << s << "]\nA=1\nB=2\n";
    }
    ~ProfileFolder() { std::filesystem::remove_all(m_folder); }

private:
    std::string m_folder;
};

void BM_ReadKey(benchmark::State& state)
{
    const int sections = static_cast<int>(state.range(0));
    ProfileFolder folder(sections);
    char buffer[32];
    int n = 0;
    for (auto _ : state) {
        const std::string section = "s" + std::to_string(n++ % sections);  // names match in any case
        benchmark::DoNotOptimize(GetPrivateProfileString(section.c_str(), "b", "", buffer, sizeof buffer, "big.ini"));
    }
    state.SetLabel(std::to_string(sections) + " sections");
}
BENCHMARK(BM_ReadKey)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

void BM_WriteKeyInABatch(benchmark::State& state)
{
    const int sections = static_cast<int>(state.range(0));
    ProfileFolder folder(sections);
    BeginProfileBatch("big.ini");
    int n = 0;
    for (auto _ : state) {
        const std::string section = "S" + std::to_string(n % sections);
        const std::string key = "K" + std::to_string(n++);
        benchmark::DoNotOptimize(WritePrivateProfileString(section.c_str(), key.c_str(), "1", "big.ini"));
    }
    EndProfileBatch("big.ini");  // after the timed loop: the one replacement of the file
    state.SetLabel(std::to_string(sections) + " sections");
}
BENCHMARK(BM_WriteKeyInABatch)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

// Save Settings' sixteen keys in one batch: one replacement of the file.
void BM_SaveSixteenKeys(benchmark::State& state)
{
    const int sections = static_cast<int>(state.range(0));
    ProfileFolder folder(sections);
    int n = 0;
    for (auto _ : state) {
        BeginProfileBatch("big.ini");
        for (int k = 0; k < 16; ++k)
            WritePrivateProfileString("Nubrik", ("Key" + std::to_string(k)).c_str(), std::to_string(n).c_str(), "big.ini");
        EndProfileBatch("big.ini");
        ++n;
    }
    state.SetLabel(std::to_string(sections) + " sections");
}
BENCHMARK(BM_SaveSixteenKeys)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
