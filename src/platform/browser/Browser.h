#pragma once

#include "engine/core/Singleton.h"

#include <string>
#include <vector>

namespace platform {

// The system's web browser: the first one alive is the instance (the program opens pages with
// xdg-open; a test records them).
class Browser : public engine::Singleton<Browser> {
public:
    Browser() { Claim(this); }
    virtual ~Browser() { Release(this); }
    Browser(const Browser&) = delete;
    Browser& operator=(const Browser&) = delete;

    // Only http and https addresses, without spaces or control characters, are ever opened.
    static bool IsWebAddress(const std::string& address);
    // Whether the page was handed to the browser; anything else is refused with a log line.
    bool Open(const std::string& address);

private:
    virtual bool Launch(const std::string& address) = 0;
};

// Starts xdg-open with the address as its one argument, without a shell, and does not wait.
class SystemBrowser : public Browser {
private:
    bool Launch(const std::string& address) override;
};

// Remembers the pages; for tests and headless runs.
class RecordingBrowser : public Browser {
public:
    std::vector<std::string> opened;

private:
    bool Launch(const std::string& address) override {
        opened.push_back(address);
        return true;
    }
};

} // namespace platform
