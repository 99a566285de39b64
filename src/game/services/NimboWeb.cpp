/*
 * Passes an address unchanged to the platform's browser, or just logs a warning when there is
 * none.
 */
#include "game/services/NimboWeb.h"

#include "engine/core/Log.h"
#include "platform/browser/Browser.h"

namespace Nimbo {

void NimboWeb::OpenWebsite(const std::string& address) {
    if (platform::Browser* browser = platform::Browser::Instance())
        browser->Open(address);
    else
        engine::Log::Warning("NimboWeb: no browser to open the page");
}

} // namespace Nimbo
