// The install and the removal against the real Program Manager: the test
// process joins a session of its own, whose server starts nubrik-progman,
// and the installer's DDE conversation makes the group in the desktop's
// menu folders of the test's home; the removal takes it away again.
#include "InstallerTest.h"

#include "NubrikInstaller.h"
#include "support/SessionOfTest.h"

#include <filesystem>
#include <memory>

namespace {

// The entries stand in the order menuFiles() sorts them, and the test reads them by index: 1 is
// the installer's item, 2 the calculator's, 3 the group's own name. A new entry must go in at its
// sorted place, and the indices below must move with it.
const std::vector<std::string> GroupFiles = {
    "config/menus/applications-merged/nubrik-vesk-s-applications.menu",
    "data/applications/nubrik-vesk-s-applications_install-nubrik.desktop",
    "data/applications/nubrik-vesk-s-applications_vesk-s-nubrik.desktop",
    "data/desktop-directories/nubrik-vesk-s-applications.directory",
};

class RealProgramManagerTest : public InstallerTest {
protected:
    void SetUp() override
    {
        InstallerTest::SetUp();
        // The variables must be set before the session is made, since a process gets its
        // environment when it starts and would not see a later change.
        setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
        setenv("NUBRIK_SESSION_LINGER_MS", "200", 1);
        m_session = std::make_unique<SessionOfTest>(NUBRIK_SESSION_SERVER);
        // A fatal failure in SetUp skips the test's body, so the install never runs without a
        // session and a Program Manager; TearDown still runs.
        ASSERT_TRUE(m_session->joined());
        ASSERT_NE(FindWindow("Progman", nullptr), HWND {}) << "the session has no Program Manager";
    }
    void TearDown() override
    {
        InstallerTest::TearDown();
        m_session.reset();
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_DATA_HOME");
    }

    // The files below the test's home that the menu is made of.
    std::vector<std::string> menuFiles() const
    {
        std::vector<std::string> found;
        // Iterating over a missing folder would throw; the empty list says the same as a home
        // without files.
        if (!std::filesystem::exists(home))
            return found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(home)) {
            // Folders are not counted, so an empty one left by the removal does not fail the test.
            if (entry.is_regular_file())
                found.push_back(std::filesystem::relative(entry.path(), home).string());
        }
        // The iterator gives the entries in no fixed order; sorting makes the list comparable with
        // GroupFiles.
        std::sort(found.begin(), found.end());
        return found;
    }

    std::unique_ptr<SessionOfTest> m_session;
};

TEST_F(RealProgramManagerTest, TheInstallMakesTheGroupInTheMenuAndTheRemovalTakesItAway)
{
    makeStandardSource();
    answer({ IDOK });
    EXPECT_EQ(runInstallDialog(), 1);
    // Comparing the whole list also shows that no message about a failed group came up.
    EXPECT_EQ(boxTexts(), (std::vector<std::string> { "Destination directory does not exist -- Create it?" }))
        << "the install did not reach the Program Manager";
    ASSERT_EQ(menuFiles(), GroupFiles);

    const std::string calculator = readFile(home + "/" + GroupFiles[2]);
    // The line breaks on both sides pin the whole line, so a longer name or a path without its
    // quotes does not pass.
    EXPECT_NE(calculator.find("\nName=Vesk's Nubrik\n"), std::string::npos) << calculator;
    EXPECT_NE(calculator.find("\nExec=\"" + destination + "/nubrik\"\n"), std::string::npos) << calculator;
    const std::string installer = readFile(home + "/" + GroupFiles[1]);
    EXPECT_NE(installer.find("\nName=Install Nubrik\n"), std::string::npos) << installer;
    EXPECT_NE(installer.find("\nExec=\"" + destination + "/install\"\n"), std::string::npos) << installer;
    EXPECT_NE(readFile(home + "/" + GroupFiles[3]).find("\nName=Vesk's Applications\n"), std::string::npos);

    // Without this the install's box would still be in the list, and the indices below would be
    // off by one.
    headless::clearMessageBoxes();
    answer({ IDYES, IDYES, IDOK });
    NubrikInstaller removal;
    removal.createMainDialog();
    EXPECT_EQ(removal.uninstall(), 1);
    // A group that cannot be deleted brings one more box before the farewell, so three boxes mean
    // that Program Manager agreed.
    ASSERT_EQ(boxTexts().size(), 3u) << "the group could not be removed";
    EXPECT_EQ(boxTexts()[1], "Do you wish to remove the 'Vesk's Applications' group from Program Manager?");
    EXPECT_EQ(menuFiles(), std::vector<std::string> {}) << "a part of the group was left";
}

}  // namespace
