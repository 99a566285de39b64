#pragma once

#include "engine/core/Component.h"

#include <string>

namespace Nimbo {

// Opens web pages (the privacy policy, the studio's site) in the system's browser.
class NimboWeb : public engine::Component {
public:
    static void OpenWebsite(const std::string& address);
};

} // namespace Nimbo
