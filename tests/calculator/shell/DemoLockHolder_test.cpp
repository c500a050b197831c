// The demonstration's lock is lifted when the program that set it ends, and
// only then: driven through the layer as another program's messages and
// its end reach the calculator.
#include "ShellTest.h"

#include "common/CommandIds.h"
#include "common/ModuleState.h"

#include <vector>

namespace {

// Plays short scripts of lock commands and program endings against a running calculator and checks
// whether demoLock is still set afterwards. The ids are arbitrary and only need to differ, with 0
// kept for commands the calculator sends itself. The rule under test is that the latest lock
// decides the holder, and only that program's end lifts it. A lock set by the calculator itself
// has no outside holder, so no other program's end may clear it.
constexpr DWORD Installer = 4242;
constexpr DWORD OtherProgram = 5151;
constexpr DWORD Itself = 0;  // a lock the calculator sends itself

// One action of a script. Only Lock steps use value; End steps leave it at 0.
struct Step {
    enum Kind { Lock, End } kind;
    DWORD program;
    WORD value = 0;
};

struct HolderCase {
    const char* name;
    std::vector<Step> steps;
    WORD lockAfter;
};

class DemoLockHolderTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        startCalculator();
    }

    void run(const Step& step)
    {
        if (step.kind == Step::End) {
            headless::endProgram(step.program);
            // The end of a program is noticed through the message loop, so the messages are pumped
            // before demoLock is read.
            headless::pumpMessages();
        } else if (step.program == Itself) {
            sendCommand(CMD_LOCK, step.value);
        } else {
            // The lock value travels in the low word of lParam, as with a real command message.
            headless::sendFromProgram(step.program, mainWindowHandle, WM_COMMAND, CMD_LOCK, MAKELPARAM(step.value, 0));
        }
    }
};

TEST_F(DemoLockHolderTest, OnlyTheEndOfTheLocksHolderLiftsIt)
{
    // Holders replace each other and do not add up: after the installer and then the other program
    // lock, the installer's end leaves 1, while the other's end gives 0 although the installer
    // never unlocked.
    const HolderCase cases[] = {
        { "the installer locks and is killed", { { Step::Lock, Installer, 1 }, { Step::End, Installer } }, 0 },
        { "another program ends", { { Step::Lock, Installer, 1 }, { Step::End, OtherProgram } }, 1 },
        { "a later lock of another holds it",
          { { Step::Lock, Installer, 1 }, { Step::Lock, OtherProgram, 1 }, { Step::End, Installer } }, 1 },
        { "the later holder ends",
          { { Step::Lock, Installer, 1 }, { Step::Lock, OtherProgram, 1 }, { Step::End, OtherProgram } }, 0 },
        { "the installer unlocked, the calculator locked itself",
          { { Step::Lock, Installer, 1 }, { Step::Lock, Installer, 0 }, { Step::Lock, Itself, 1 },
            { Step::End, Installer } }, 1 },
        { "a lock the calculator set itself", { { Step::Lock, Itself, 1 }, { Step::End, Installer } }, 1 },
        { "a lock after the holder's end works as before",
          { { Step::Lock, Installer, 1 }, { Step::End, Installer }, { Step::Lock, OtherProgram, 1 } }, 1 },
        { "the lock's low word, whatever it is, is the lock",
          { { Step::Lock, Installer, 7 }, { Step::End, Installer } }, 0 },
    };
    for (const HolderCase& c : cases) {
        // The cases share one calculator. Besides clearing the flag, a real unlock is sent through
        // the command, so that a lock left by the previous case can't decide this one.
        demoLock = 0;
        run({ Step::Lock, Itself, 0 });
        for (const Step& step : c.steps)
            run(step);
        EXPECT_EQ(demoLock, c.lockAfter) << c.name;
    }
}

TEST_F(DemoLockHolderTest, ACalculatorUnlockedByTheHoldersEndTakesKeysAgain)
{
    headless::sendFromProgram(Installer, mainWindowHandle, WM_COMMAND, CMD_LOCK, 1);
    typeKeys("5");
    EXPECT_EQ(entryText(), "0");
    headless::endProgram(Installer);
    headless::pumpMessages();
    // The result is 5 and not 55, so the key refused under the lock was dropped and not kept for
    // later.
    typeKeys("5");
    EXPECT_EQ(entryText(), "5");
}

}  // namespace
