/*
 * Plays a list of steps in a forked child, so that a crash or a hang ends the child and not the
 * test program. The child notes its current step in memory shared with the parent before it
 * performs it, and its exit code or signal tells how the run ended. The parent turns that into an
 * outcome whose message starts with a kind and a colon. Shrinking runs ever shorter lists the same
 * way and compares those kinds.
 */
#include "calculator/soak/SoakRun.h"

#include "platform/Headless.h"
#include "calculator/soak/SoakCalculator.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What the child leaves for its parent: the step it was in, and why it failed.
struct SharedReport {
    // Written before the step is performed, so it still names the right step when the child dies
    // in the middle of it.
    size_t step;
    char message[1024];
};

// Growth of the heap over a run that counts as memory not flat: the tape
// holds at most 150 lines, so a long run should end near where it began.
constexpr size_t MaxHeapGrowth = 16u << 20;

[[noreturn]] void fail(SharedReport* report, const std::string& message)
{
    std::snprintf(report->message, sizeof report->message, "%s", message.c_str());
    // _exit skips the exit handlers and static destructors the child inherited from the parent.
    // Code 3 tells the parent that message is filled in.
    _exit(3);
}

[[noreturn]] void runChild(const std::vector<Step>& steps, const SoakOptions& options, const std::string& folder,
                           SharedReport* report)
{
    setenv("WINDIR", folder.c_str(), 1);
    headless::install();
    auto onFatal = [report](const std::string& message) { fail(report, message); };
    SoakCalculator calculator(folder, options.syntax, onFatal);
    // The heap is measured once the run has settled in, and again at the end.
    const size_t baselineStep = std::min<size_t>(steps.size() / 4, 500);
    // Stays 0 where the heap size is unknown, which turns the memory check off. The baseline is
    // taken before step min(size / 4, 500): 2500 steps give 500, 100 steps give 25.
    size_t baseline = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
        report->step = i;
        if (i == baselineStep)
            baseline = SoakCalculator::heapInUse();
        // No handler is set here for SIGALRM, whose default action ends the process; the parent
        // reads that signal as a hang.
        alarm(options.stepTimeoutSeconds);
        calculator.perform(steps[i]);
        alarm(0);
        if (std::string rule = calculator.brokenRule(); !rule.empty())
            fail(report, rule);
    }
    size_t end = SoakCalculator::heapInUse();
    if (options.checkMemory && baseline && end > baseline + MaxHeapGrowth)
        fail(report, "memory: the heap grew from " + std::to_string(baseline) + " to " + std::to_string(end) +
                         " bytes");
    _exit(0);
}

// "hang: the step did not return" gives "hang"; a message without a colon is returned whole.
std::string kindOf(const std::string& message)
{
    return message.substr(0, message.find(':'));
}

}  // namespace

SoakOutcome runSoak(const std::vector<Step>& steps, const SoakOptions& options)
{
    // MAP_SHARED lets the parent read what the child wrote, even after the child was killed. It
    // must be mapped before the fork.
    void* shared = mmap(nullptr, sizeof(SharedReport), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED)
        return { true, 0, "setup: no shared memory for the report" };
    auto* report = static_cast<SharedReport*>(shared);
    std::memset(report, 0, sizeof *report);
    char pattern[] = "/tmp/nubrik-soak-XXXXXX";
    std::string folder = mkdtemp(pattern) ? pattern : "";

    SoakOutcome outcome;
    // Output still buffered at the fork would exist in both processes and could be printed twice.
    std::fflush(nullptr);
    // Without a folder there is no fork, and -1 takes the same path as a failed fork.
    pid_t child = folder.empty() ? -1 : fork();
    if (child == 0)
        runChild(steps, options, folder, report);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) {
        outcome = { true, 0, "setup: the soak's process could not be started" };
    } else if (WIFSIGNALED(status)) {
        int signal = WTERMSIG(status);
        outcome = { true, report->step,
                    signal == SIGALRM ? "hang: the step did not return within " +
                                            std::to_string(options.stepTimeoutSeconds) + " s"
                                      : "crash: signal " + std::to_string(signal) + " (" + strsignal(signal) + ")" };
    } else if (WEXITSTATUS(status) == 3) {
        outcome = { true, report->step, report->message };
    } else if (WEXITSTATUS(status) != 0) {
        outcome = { true, report->step,
                    "crash: exit code " + std::to_string(WEXITSTATUS(status)) + " (a sanitizer's report is above)" };
    }
    munmap(shared, sizeof(SharedReport));
    std::error_code ignored;
    if (!folder.empty())
        std::filesystem::remove_all(folder, ignored);
    return outcome;
}

// Each candidate is a complete new run. Ten failing steps are tried with chunks of 5, 2 and 1
// taken out.
std::vector<Step> shrinkFailure(const std::vector<Step>& steps, const SoakOutcome& failure,
                                const SoakOptions& options, unsigned maxSeconds)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::seconds(maxSeconds);
    const std::string kind = kindOf(failure.message);
    // failingStep is 0-based, so the + 1 keeps the failing step itself.
    std::vector<Step> current(steps.begin(), steps.begin() + std::min(failure.failingStep + 1, steps.size()));
    // A leak shows only over many steps; it is not shrunk.
    if (kind == "memory")
        return current;
    for (size_t chunk = current.size() / 2; chunk >= 1 && Clock::now() < deadline; chunk /= 2) {
        for (size_t start = 0; start < current.size() && Clock::now() < deadline;) {
            std::vector<Step> candidate;
            candidate.insert(candidate.end(), current.begin(), current.begin() + start);
            candidate.insert(candidate.end(), current.begin() + std::min(start + chunk, current.size()), current.end());
            // An empty list counts as passing without a run, so the result keeps at least one
            // step.
            SoakOutcome outcome = candidate.empty() ? SoakOutcome {} : runSoak(candidate, options);
            // Another kind of failure does not count. After a cut, start stays put, because the
            // following steps have moved into the gap.
            if (outcome.failed && kindOf(outcome.message) == kind)
                current.assign(candidate.begin(), candidate.begin() + std::min(outcome.failingStep + 1, candidate.size()));
            else
                start += chunk;
        }
    }
    return current;
}
