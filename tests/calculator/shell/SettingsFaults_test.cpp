// Save Settings under kills, and the start-up repair of the install path
// while an installer writes it.
#include "ShellTest.h"

#include "common/CommandIds.h"
#include "common/ModuleState.h"
#include "support/FaultyFileSystem.h"

#include <sys/wait.h>
#include <unistd.h>

namespace {

using SettingsFaultsTest = ShellTest;

int exitCodeOf(pid_t child)
{
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Killed at any step of Save Settings, nubrik.ini holds the old settings
// or the new ones, never the new Decimals beside the old Syntax.
TEST_F(SettingsFaultsTest, AKillDuringSaveSettingsLeavesTheOldSettingsOrTheNewOnes)
{
    const std::string old = "[Nubrik]\nDecimals=1\nSyntax=262\n";
    startCalculator(old);
    sendCommand(CMD_DECIMALS_0 + 3);
    sendCommand(CMD_SYNTAX_RPN);
    bool completed = false;
    for (int step = 1; step < 200 && !completed; ++step) {
        SCOPED_TRACE("killed at step " + std::to_string(step));
        writeFile(profilePath(), old);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FaultyFileSystem faults;
            faults.stopAtStep(step);
            window->saveSettings();
            _exit(0);
        }
        completed = exitCodeOf(child) == 0;
        const std::string content = readFile(profilePath());
        const bool newDecimals = content.find("Decimals=3") != std::string::npos;
        const bool newSyntax = content.find("Syntax=263") != std::string::npos;
        const bool lastKey = content.find("Numpad=") != std::string::npos;
        if (completed) {
            EXPECT_TRUE(newDecimals && newSyntax && lastKey) << content;
        } else {
            EXPECT_TRUE(content == old || (newDecimals && newSyntax && lastKey)) << content;
        }
    }
    EXPECT_TRUE(completed);
}

// The calculator finds no Path and warns; an installer records the real
// one while the warning is up. The repair must not write over it.
TEST_F(SettingsFaultsTest, TheStartUpRepairLeavesAPathAnInstallerWroteMeanwhile)
{
    writeFile(pathInWindowsDirectory("win.ini"), "[windows]\nload=\n");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t installer = fork();
    ASSERT_GE(installer, 0);
    if (installer == 0) {
        BeginProfileBatch(nullptr);
        const char signal = 1;
        if (write(ready[1], &signal, 1) != 1)
            _exit(2);
        usleep(200 * 1000);
        WriteProfileString("Nubrik", "Path", "/opt/nubrik");
        _exit(EndProfileBatch(nullptr) ? 0 : 1);
    }
    char signal = 0;
    ASSERT_EQ(::read(ready[0], &signal, 1), 1);
    headless::answerNextMessageBox(IDOK);
    startCalculator();
    EXPECT_EQ(exitCodeOf(installer), 0);
    char path[MAX_PATH_BYTES] = {};
    GetProfileString("Nubrik", "Path", "", path, sizeof path);
    EXPECT_STREQ(path, "/opt/nubrik");
    close(ready[0]);
    close(ready[1]);
}

}  // namespace
