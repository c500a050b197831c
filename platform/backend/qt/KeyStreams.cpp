/*
 * Pairs each key with its copy from the other stream. A key the other stream has already delivered
 * is taken off that stream's deque and dropped; one without a match is kept until its copy comes.
 * Matches also set the caught-up flag, without which fromServer() delivers nothing.
 */
#include "qt/KeyStreams.h"

#include <algorithm>

namespace qtbackend {
namespace {

// Far more than one stream ever runs ahead of the other.
constexpr std::size_t kMostUnmatched = 64;

bool takeOut(std::deque<KeyIdentity>& keys, const KeyIdentity& key)
{
    const auto it = std::find(keys.begin(), keys.end(), key);
    if (it == keys.end())
        return false;
    keys.erase(it);
    return true;
}

void remember(std::deque<KeyIdentity>& keys, const KeyIdentity& key)
{
    if (keys.size() == kMostUnmatched)
        keys.pop_front();
    keys.push_back(key);
}

}  // namespace

bool KeyStreams::fromToolkit(const KeyIdentity& key)
{
    if (takeOut(m_deliveredByServer, key))
        return false;
    if (takeOut(m_leftToToolkit, key)) {
        m_toolkitPastStart = true;
        checkCaughtUp();
        return true;
    }
    remember(m_deliveredByToolkit, key);
    return true;
}

bool KeyStreams::fromServer(const KeyIdentity& key)
{
    if (takeOut(m_deliveredByToolkit, key)) {
        m_toolkitPastStart = true;
        checkCaughtUp();
        return false;
    }
    if (!m_caughtUp) {
        remember(m_leftToToolkit, key);
        return false;
    }
    remember(m_deliveredByServer, key);
    return true;
}

// m_deliveredByServer is kept, because Qt's copies of those keys may still arrive and must be
// dropped.
void KeyStreams::serverStreamEnded()
{
    m_leftToToolkit.clear();
    m_deliveredByToolkit.clear();
    m_caughtUp = false;
    m_toolkitPastStart = false;
}

void KeyStreams::checkCaughtUp()
{
    // An empty m_leftToToolkit is not enough: it is empty before the first key too.
    if (m_toolkitPastStart && m_leftToToolkit.empty())
        m_caughtUp = true;
}

}  // namespace qtbackend
