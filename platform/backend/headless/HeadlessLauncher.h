// Programs "started" in headless tests: recorded, never run.
#pragma once

#include <string>
#include <vector>

namespace headless {

class HeadlessLauncher {
public:
    bool launch(const std::vector<std::string>& argv);
    const std::vector<std::vector<std::string>>& launched() const { return m_launched; }
    void setSucceeds(bool succeeds) { m_succeeds = succeeds; }
    void reset();

private:
    std::vector<std::vector<std::string>> m_launched;
    bool m_succeeds { true };
};

}  // namespace headless
