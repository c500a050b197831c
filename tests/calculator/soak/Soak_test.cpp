// A seeded soak of each syntax: long random streams of what a user does,
// with the rules that must hold checked after every step. A failure names
// the seed and the shortest list of steps that still fails.
//
// The long run is the disabled test below, started by bench/soak/run:
//   NUBRIK_SOAK_SECONDS (default 1800), NUBRIK_SOAK_SEED (default: the
//   clock), NUBRIK_SOAK_STEPS per round (default 5000), NUBRIK_SOAK_MIX=alt-h
//   for a stream that is half keyboard menu navigation, NUBRIK_SOAK_SYNTAX
//   (a syntax command) to keep every round in one syntax.
#include "common/CommandIds.h"
#include "calculator/soak/SoakRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

const WORD Syntaxes[] = { CMD_SYNTAX_CALCULATOR, CMD_SYNTAX_NUBRIK, CMD_SYNTAX_RPN };

std::string report(std::uint64_t seed, size_t steps, WORD syntax, const SoakOutcome& outcome,
                   const std::vector<Step>& shortest)
{
    return "seed " + std::to_string(seed) + ", " + std::to_string(steps) + " steps, syntax " +
           std::to_string(syntax) + ": step " + std::to_string(outcome.failingStep + 1) + ": " + outcome.message +
           "\nshortest failing list (" + std::to_string(shortest.size()) + " steps):\n" + describe(shortest);
}

struct SoakCase {
    WORD syntax;
    std::uint64_t seed;
    StepMix mix;
};

class SoakTest : public ::testing::TestWithParam<SoakCase> {};

TEST_P(SoakTest, EveryStepKeepsTheRules)
{
    const SoakCase& c = GetParam();
    constexpr size_t Steps = 2500;
    std::vector<Step> steps = generateSteps(c.seed, Steps, c.mix);
    SoakOptions options { c.syntax };
    SoakOutcome outcome = runSoak(steps, options);
    if (outcome.failed)
        FAIL() << report(c.seed, Steps, c.syntax, outcome, shrinkFailure(steps, outcome, options, 60));
}

INSTANTIATE_TEST_SUITE_P(EachSyntax, SoakTest,
                         ::testing::Values(SoakCase { CMD_SYNTAX_CALCULATOR, 1001, {} },
                                           SoakCase { CMD_SYNTAX_NUBRIK, 2002, {} },
                                           SoakCase { CMD_SYNTAX_RPN, 3003, {} },
                                           SoakCase { CMD_SYNTAX_CALCULATOR, 4004, { true } }));

std::uint64_t fromEnvironment(const char* name, std::uint64_t fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

TEST(SoakLongRun, DISABLED_RoundsUntilTheTimeIsUp)
{
    using Clock = std::chrono::steady_clock;
    const auto seconds = fromEnvironment("NUBRIK_SOAK_SECONDS", 1800);
    const std::uint64_t seed = fromEnvironment("NUBRIK_SOAK_SEED", static_cast<std::uint64_t>(std::time(nullptr)));
    const size_t steps = fromEnvironment("NUBRIK_SOAK_STEPS", 5000);
    const char* mixName = std::getenv("NUBRIK_SOAK_MIX");
    StepMix mix { mixName && std::string(mixName) == "alt-h" };
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    size_t totalSteps = 0;
    for (std::uint64_t round = 0; Clock::now() < end; ++round) {
        const std::uint64_t roundSeed = seed + round;
        const WORD syntax = static_cast<WORD>(fromEnvironment("NUBRIK_SOAK_SYNTAX", Syntaxes[round % 3]));
        std::vector<Step> list = generateSteps(roundSeed, steps, mix);
        SoakOptions options { syntax };
        SoakOutcome outcome = runSoak(list, options);
        if (outcome.failed) {
            FAIL() << report(roundSeed, steps, syntax, outcome, shrinkFailure(list, outcome, options, 300))
                   << "repeat with NUBRIK_SOAK_SEED=" << roundSeed << " NUBRIK_SOAK_STEPS=" << steps
                   << " NUBRIK_SOAK_SYNTAX=" << syntax << " NUBRIK_SOAK_SECONDS=1";
        }
        totalSteps += steps;
        std::printf("round %llu: seed %llu, syntax %u, %zu steps clean (%zu in all)\n",
                    static_cast<unsigned long long>(round), static_cast<unsigned long long>(roundSeed), syntax, steps,
                    totalSteps);
        std::fflush(stdout);
    }
}

}  // namespace
