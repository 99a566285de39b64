#pragma once

#include "platform/ads/AdMediation.h"

#include <string>

namespace platform {

// The application keys the mediation is started with, one per platform. Settings, never logged.
struct AdAppKeys {
    std::string android;
    std::string apple;
};

// Where the game finds the ad mediation and its keys. The program installs the local one for its
// profile folder; tests install a fake. Not owning; null while none is installed.
class Ads {
public:
    static AdMediation* Mediation();
    static const AdAppKeys& AppKeys();
    static void Set(AdMediation* mediation, AdAppKeys keys = {});
};

} // namespace platform
