/*
 * Gives each ad action and type its fixed word, as a string literal the caller need not free.
 */
#include "platform/analytics/GameAnalyticsService.h"

namespace platform {

const char* AdActionName(AdAction action) {
    switch (action) {
    case AdAction::Show:
        return "show";
    case AdAction::FailedShow:
        return "failed_show";
    case AdAction::RewardReceived:
        return "reward_received";
    case AdAction::Clicked:
        return "clicked";
    }
    // Only a value outside the enum gets here; it gives an empty string, not null.
    return "";
}

const char* AdTypeName(AdType type) {
    switch (type) {
    case AdType::RewardedVideo:
        return "rewarded_video";
    case AdType::Interstitial:
        return "interstitial";
    }
    return "";
}

} // namespace platform
