/*
 * Keeps one process-wide mediation pointer and its keys; Set replaces both, so leaving out the
 * keys clears the old ones.
 */
#include "platform/ads/Ads.h"

namespace platform {

namespace {
AdMediation* mediation = nullptr;
AdAppKeys keys;
} // namespace

AdMediation* Ads::Mediation() {
    return mediation;
}

const AdAppKeys& Ads::AppKeys() {
    return keys;
}

void Ads::Set(AdMediation* service, AdAppKeys appKeys) {
    mediation = service;
    keys = std::move(appKeys);
}

} // namespace platform
