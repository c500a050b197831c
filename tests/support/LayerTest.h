// The fixture of every headless test: a fresh Windows directory (WINDIR)
// of its own, a configuration folder of its own (XDG_CONFIG_HOME, so a
// load= line written by a test never reaches the user's autostart folder),
// the headless backend installed, and a message box that the test did not
// expect failing the test at once instead of hanging it.
#pragma once

#include "platform/Headless.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class LayerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The test's own Windows directory, home of win.ini.
    const std::string& windowsDirectory() const { return m_windowsDirectory; }
    // A path inside the test's Windows directory.
    std::string pathInWindowsDirectory(const std::string& name) const;
    // The names in the test's Windows directory, sorted: a fault test's
    // check that nothing of a failed save was left there.
    std::vector<std::string> windowsDirectoryContent() const;
    static std::string readFile(const std::string& path);
    static void writeFile(const std::string& path, const std::string& content);

private:
    std::string m_windowsDirectory;
    std::string m_configurationFolder;
    std::string m_callersConfigurationFolder;
    bool m_callerHadConfigurationFolder = false;
};
