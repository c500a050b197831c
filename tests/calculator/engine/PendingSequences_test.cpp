// Key sequences that mix the pending-function protocol with each syntax's
// own chain: the function's result must join the calculation like a typed
// number, and the keys that feed it must leave the right tape lines.
#include "EngineFixture.h"

#include "common/CommandIds.h"

namespace {

using PendingSequencesTest = EngineTest;

TEST_F(PendingSequencesTest, Calculator)
{
    checkRows(__FILE__, CMD_SYNTAX_CALCULATOR, {
        // Inv's deposit is taken as keyed, also when % closes it.
        { __LINE__, "1000I6%100%10=", "18,207.331414678", { "1,000 I", "6 %", "100 %", "10 =", "18,207.331414678 T" } },
        // Only the rate and the deposit refuse operators; a waiting exponent
        // or term is completed by one.
        { __LINE__, "2^3+1=", "9", { "2 ^", "3 +", "1 =", "9 T" } },
        { __LINE__, "100000P8%30+1=", "734.76457387938", { "100,000 P", "8 %", "30 +", "1 =", "734.76457387938 T" } },
        { __LINE__, "5+2^3=", "13", { "5 +", "2 ^", "3 =", "13 T" } },
        // % completes the power and then takes its percentage.
        { __LINE__, "2^3%=", "0.08", { "2 ^", "3 %", "0.08 =", "0.08 T" } },
        // Repeated = after a completed function records the result again.
        { __LINE__, "2^3==", "8", { "2 ^", "3 =", "8 T", "~", "8 =", "8 T" } },
        // +/- after a result edits that result's text.
        { __LINE__, "2+3=~1+1=", "-50", { "2 +", "3 =", "5 T", "~", "-51 +", "1 =", "-50 T" } },
        { __LINE__, "2x3{Esc}4=", "4", { "2 x", "~esc", "4 =", "4 T" } },
    });
}

TEST_F(PendingSequencesTest, AddingMachine)
{
    checkRows(__FILE__, CMD_SYNTAX_NUBRIK, {
        { __LINE__, "100000P8%30+T", "733.76457387938", { "100,000 P", "8 %", "30 +", "733.76457387938 T" } },
        { __LINE__, "1000I6%100%10+T", "18,207.331414678", { "1,000 I", "6 %", "100 %", "10 +", "18,207.331414678 T" } },
        { __LINE__, "2^3x2=", "16", { "2 ^", "3 x", "2 =", "16 T" } },
    });
}

TEST_F(PendingSequencesTest, Rpn)
{
    checkRows(__FILE__, CMD_SYNTAX_RPN, {
        { __LINE__, "2EE+", "4", { "2 E@=", "2 E@=", "2 +E" } },
        { __LINE__, "3E4-", "-1", { "3 E@=", "4 -" } },
        { __LINE__, "2E3^", "8", { "2 E@=", "3 ^" } },
        { __LINE__, "2E3E^", "8", { "2 E@=", "3 E@=", "2 ^E" } },
    });
}

}  // namespace
