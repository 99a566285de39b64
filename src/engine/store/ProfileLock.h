#pragma once

#include <filesystem>

namespace engine {

// Holds a profile folder for one running program. Two games on one save would each read a counter,
// add to it and write it back, and one of the two writes would be lost; so the second is refused
// with a clear message instead. The lock goes with the process, however it ends.
class ProfileLock {
public:
    ProfileLock() = default;
    // Throws StoreError naming the folder when another program holds it.
    static ProfileLock Take(const std::filesystem::path& profileFolder);

    ProfileLock(ProfileLock&& other) noexcept;
    ProfileLock& operator=(ProfileLock&& other) noexcept;
    ~ProfileLock();

    bool Held() const { return fd_ >= 0; }

    // The file the lock is taken on, beside the save.
    static std::filesystem::path FileIn(const std::filesystem::path& profileFolder);

private:
    explicit ProfileLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

} // namespace engine
