// Marks, for as long as it lives, that the program is carrying out a change
// the session made, so that the change is not reported back to it.
#pragma once

namespace platform {

class Following {
public:
    explicit Following(bool& flag) : m_flag(flag), m_before(flag) { m_flag = true; }
    ~Following() { m_flag = m_before; }
    Following(const Following&) = delete;
    Following& operator=(const Following&) = delete;

private:
    bool& m_flag;
    bool m_before;
};

}  // namespace platform
