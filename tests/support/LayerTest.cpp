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
    const char* made = mkdtemp(pattern);
    ASSERT_NE(made, nullptr);
    m_windowsDirectory = made;
    setenv("WINDIR", made, 1);
    headless::install();
    headless::setUnexpectedMessageBoxHandler([](const headless::MessageBoxCall& box) {
        ADD_FAILURE() << "unexpected message box: \"" << box.text << "\" caption \"" << box.caption << "\"";
        return IDCANCEL;
    });
}

void LayerTest::TearDown()
{
    platform::shutdownLayer();
    std::error_code ignored;
    std::filesystem::remove_all(m_windowsDirectory, ignored);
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
    std::sort(names.begin(), names.end());
    return names;
}

std::string LayerTest::readFile(const std::string& path)
{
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
