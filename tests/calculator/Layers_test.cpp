// The calculator's folders depend one way, common <- engine <- tape <-
// shell -> resources -> common, and the framework stands on the platform
// alone. The build links the layers that way; this finds an include that
// would reach the wrong way before it becomes a circle.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Layer {
    const char* folder;  // relative to the source root
    std::vector<std::string> mayInclude;
};

const Layer Layers[] = {
    { "calculator/common", { "common/", "platform/" } },
    { "calculator/engine", { "common/", "engine/", "platform/" } },
    { "calculator/tape", { "common/", "engine/", "tape/", "framework/", "platform/" } },
    { "calculator/resources", { "common/", "resources/", "platform/" } },
    { "calculator/shell", { "common/", "engine/", "tape/", "resources/", "shell/", "framework/", "platform/" } },
    { "framework/include/framework", { "framework/", "platform/" } },
    { "framework/src", { "framework/", "platform/" } },
};

bool allowed(const std::string& header, const std::vector<std::string>& prefixes)
{
    for (const std::string& prefix : prefixes) {
        if (header.rfind(prefix, 0) == 0)
            return true;
    }
    return false;
}

TEST(CalculatorLayers, FoldersIncludeOnlyTheLayersBelow)
{
    const char* source = std::getenv("NUBRIK_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::regex quotedInclude(R"re(^\s*#\s*include\s+"([^"]+)")re");
    for (const Layer& layer : Layers) {
        fs::path folder = fs::path(source) / layer.folder;
        ASSERT_TRUE(fs::is_directory(folder)) << folder;
        int files = 0;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            std::string extension = entry.path().extension().string();
            if (extension != ".h" && extension != ".cpp")
                continue;
            ++files;
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                std::smatch match;
                if (!std::regex_search(line, match, quotedInclude))
                    continue;
                EXPECT_TRUE(allowed(match[1], layer.mayInclude))
                    << entry.path().string() << ":" << number << " includes " << match[1];
            }
        }
        EXPECT_GT(files, 0) << folder;
    }
}

}  // namespace
