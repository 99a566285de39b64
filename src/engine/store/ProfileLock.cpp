/*
 * Keeps a second game out of a profile by holding an flock on a file in its folder. The descriptor
 * has one owner at a time: moving leaves -1 behind, and closing it releases the lock.
 */
#include "engine/store/ProfileLock.h"

#include "engine/store/PreferenceStore.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace engine {

ProfileLock ProfileLock::Take(const std::filesystem::path& profileFolder) {
    const std::filesystem::path file = FileIn(profileFolder);
    // O_CLOEXEC keeps programs started by the game from inheriting the descriptor and with it the
    // lock.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) throw StoreError(file.string() + ": cannot lock the profile (" + std::strerror(errno) + ")");
    // LOCK_NB fails at once instead of waiting for the other game to end.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved because close may change errno.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            throw StoreError(profileFolder.string() +
                             ": the profile is in use by another running game; close that one first");
        throw StoreError(file.string() + ": cannot lock the profile (" + std::strerror(error) + ")");
    }
    return ProfileLock(fd);
}

ProfileLock::ProfileLock(ProfileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

ProfileLock& ProfileLock::operator=(ProfileLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

ProfileLock::~ProfileLock() {
    if (fd_ >= 0) ::close(fd_);
}

std::filesystem::path ProfileLock::FileIn(const std::filesystem::path& profileFolder) {
    // The file's presence locks nothing; the system drops the flock when a process dies, so a
    // leftover file does not block the next start.
    return profileFolder / "prefs.lock";
}

} // namespace engine
