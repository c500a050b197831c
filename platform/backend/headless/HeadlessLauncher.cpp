#include "headless/HeadlessLauncher.h"

namespace headless {

// A launch that is set to fail is recorded too: the program did try.
bool HeadlessLauncher::launch(const std::vector<std::string>& argv)
{
    m_launched.push_back(argv);
    return m_succeeds;
}

void HeadlessLauncher::reset()
{
    m_launched.clear();
    m_succeeds = true;
}

}  // namespace headless
