/*
 * Checks an address and hands it to a launcher: Open is the public way in and calls the virtual
 * Launch only after IsWebAddress has accepted the address.
 */
#include "platform/browser/Browser.h"

#include "engine/core/Log.h"
#include "engine/text/Escape.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace platform {

bool Browser::IsWebAddress(const std::string& address) {
    const bool web = address.starts_with("https://") || address.starts_with("http://");
    if (!web) return false;
    const std::size_t host = address.find("://") + 3;
    if (host >= address.size()) return false;
    // Read as unsigned, since a signed char would make UTF-8 bytes negative and the test against
    // the space would refuse them.
    for (unsigned char c : address)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

bool Browser::Open(const std::string& address) {
    if (!IsWebAddress(address)) {
        engine::Log::Warning("Browser: refused to open \"" + engine::EscapeControlCharacters(address) +
                             "\" (only http and https addresses)");
        return false;
    }
    return Launch(address);
}

bool SystemBrowser::Launch(const std::string& address) {
    // argv takes pointers to writable characters, so both texts are copied into locals that live
    // until the spawn call has returned.
    std::string program = "xdg-open";
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        engine::Log::Warning("Browser: could not start xdg-open");
        return false;
    }
    // Reaped in the background so the game never waits for the browser.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    // True says only that the process started; its exit status is not looked at.
    return true;
}

} // namespace platform
