// The advisory lock that serialises the writers of one profile file across
// processes: an exclusive flock on a lock file beside it (".<name>.lock"),
// held for the whole read-modify-write, so that no program's update is
// lost to another's. Readers need no lock: a file is only ever replaced whole.
#pragma once

#include <string>

namespace platform {

class ProfileLock {
public:
    // Waits for the lock. Where no lock file can be made (a read-only
    // folder) nothing can be written either, and the lock is not held.
    explicit ProfileLock(const std::string& profilePath);
    ~ProfileLock();
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

    bool held() const { return m_fd >= 0; }

    static std::string lockFileFor(const std::string& profilePath);

private:
    int m_fd { -1 };
};

}  // namespace platform
