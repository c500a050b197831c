/*
 * Redirects WINDIR and XDG_CONFIG_HOME to new temporary directories before the headless backend is
 * installed. TearDown shuts the layer down before it deletes them, then puts back the
 * XDG_CONFIG_HOME that SetUp had saved in members.
 */
#include "support/LayerTest.h"

#include "layer/Layer.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

void LayerTest::SetUp()
{
    char pattern[] = "/tmp/nubrik-test-XXXXXX";
    // mkdtemp replaces the XXXXXX in place, so the pattern must be a writable array.
    const char* made = mkdtemp(pattern);
    ASSERT_NE(made, nullptr);
    m_windowsDirectory = made;
    setenv("WINDIR", made, 1);
    char configurationPattern[] = "/tmp/nubrik-test-config-XXXXXX";
    const char* configuration = mkdtemp(configurationPattern);
    ASSERT_NE(configuration, nullptr);
    m_configurationFolder = configuration;
    const char* callers = std::getenv("XDG_CONFIG_HOME");
    // Tells an unset variable from one set to empty, since both are saved as "".
    m_callerHadConfigurationFolder = callers != nullptr;
    m_callersConfigurationFolder = callers ? callers : "";
    setenv("XDG_CONFIG_HOME", configuration, 1);
    headless::install();
    // ADD_FAILURE doesn't stop the test; IDCANCEL gives the caller an answer to go on with.
    headless::setUnexpectedMessageBoxHandler([](const headless::MessageBoxCall& box) {
        ADD_FAILURE() << "unexpected message box: \"" << box.text << "\" caption \"" << box.caption << "\"";
        return IDCANCEL;
    });
}

void LayerTest::TearDown()
{
    platform::shutdownLayer();
    // With an error_code, remove_all reports failure here instead of throwing.
    std::error_code ignored;
    std::filesystem::remove_all(m_windowsDirectory, ignored);
    std::filesystem::remove_all(m_configurationFolder, ignored);
    if (m_callerHadConfigurationFolder)
        setenv("XDG_CONFIG_HOME", m_callersConfigurationFolder.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

std::string LayerTest::pathInWindowsDirectory(const std::string& name) const
{
    return m_windowsDirectory + "/" + name;
}

std::vector<std::string> LayerTest::windowsDirectoryContent() const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_windowsDirectory))
        names.push_back(entry.path().filename().string());
    // directory_iterator has no specified order.
    std::sort(names.begin(), names.end());
    return names;
}

std::string LayerTest::readFile(const std::string& path)
{
    // A file that can't be opened reads as "", just like an empty one.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void LayerTest::writeFile(const std::string& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}
