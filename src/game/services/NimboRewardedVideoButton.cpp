/*
 * Runs a button that offers a rewarded video and then makes the player wait. Two values work
 * together: unlockTime is the saved moment the wait ends, and unlockTimer is the seconds still to
 * go, derived from it on enable or on a click and counted down by frame time in Update. A click
 * with no wait left fetches the time again before showing an ad. The reward arrives separately,
 * through the ads manager's event.
 */
#include "game/services/NimboRewardedVideoButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/PreferenceStore.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/services/NimboAdsManager.h"
#include "game/services/NimboNotificationPopup.h"

#include <cmath>

namespace Nimbo {

namespace {
platform::AdMediation* Mediation() {
    return platform::AdMediation::Instance();
}
} // namespace

std::string NimboRewardedVideoButton::TimeText(float seconds) {
    // Both parts are floored and minutes never roll over into hours: 3700.5 seconds give 61
    // minutes and 40 seconds.
    const int minutes = static_cast<int>(std::floor(seconds / 60.0f));
    const int rest = static_cast<int>(std::floor(seconds - 60.0f * static_cast<float>(minutes)));
    return engine::NumberFormat::MinutesSecondsText(minutes, rest);
}

void NimboRewardedVideoButton::SetUnlockTime(DateTime time) {
    unlockTime = time;
    engine::PreferenceStore::Instance()->SetString(SaveKey(), NimboTime::ToText(time));
}

// Measured from the last fetched time, not from now, so currentTime must be refreshed first. The
// result is negative once the unlock moment has passed.
float NimboRewardedVideoButton::SecondsLeft() const {
    return static_cast<float>((unlockTime - currentTime).count());
}

void NimboRewardedVideoButton::Awake() {
    button = GetComponent<engine::Button>();
}

void NimboRewardedVideoButton::Start() {
    if (button) button->onClick.Add(this, &NimboRewardedVideoButton::ShowRewardedVideoAd);
    if (NimboAdsManager* ads = NimboAdsManager::Instance())
        ads->OnAdRewardReceivedEvent.Add(this, &NimboRewardedVideoButton::AdRewardReceived);
}

void NimboRewardedVideoButton::OnDestroy() {
    if (button) button->onClick.Remove(this, &NimboRewardedVideoButton::ShowRewardedVideoAd);
    if (NimboAdsManager* ads = NimboAdsManager::Instance())
        ads->OnAdRewardReceivedEvent.Remove(this, &NimboRewardedVideoButton::AdRewardReceived);
}

void NimboRewardedVideoButton::OnEnable() {
    SetLockText("");
    ShowLockedInfo(false);
    const DateTime now = NimboTime::GetTime();
    if (now == NimboTime::Zero) {
        // With no time to be had, the info stays hidden if a countdown is already running, since
        // that goes on without the network.
        if (unlockTimer == 0.0f) ShowLockedInfo(true);
    } else {
        ShowLockedInfo(false);
        currentTime = now;
        const std::string stored = engine::PreferenceStore::Instance()->GetString(SaveKey(), "");
        if (std::optional<DateTime> saved = NimboTime::ParseText(stored)) {
            unlockTime = *saved;
            // A moment already past gives a negative timer; Update then returns at once and
            // OnTimeUnlock is not invoked.
            unlockTimer = SecondsLeft();
        } else {
            unlockTime = NimboTime::Zero;
        }
    }
    if (platform::AdMediation* ads = Mediation()) ads->LoadRewardedVideo();
}

void NimboRewardedVideoButton::Update() {
    if (unlockTimer <= 0.0f) return;
    unlockTimer -= engine::Time::deltaTime();
    SetLockText(TimeText(unlockTimer));
    if (unlockTimer > 0.0f) return;
    // Zero makes the check at the top of Update stop later frames, so OnTimeUnlock fires once per
    // countdown.
    unlockTimer = 0.0f;
    SetLockText("");
    OnTimeUnlock.Invoke();
}

void NimboRewardedVideoButton::ShowRewardedVideoAd() {
    if (unlockTimer <= 0.0f) {
        const DateTime now = NimboTime::GetTime();
        if (now == NimboTime::Zero) {
            NimboNotificationPopup::Notify("Connection error - please try again later");
            ShowLockedInfo(true);
            return;
        }
        ShowLockedInfo(false);
        currentTime = now;
        const float left = SecondsLeft();
        // The frame countdown can end before the fetched time reaches the unlock moment. The rest
        // is then put back, and the player gets the waiting message instead of an ad.
        unlockTimer = left > 0.0f ? left : 0.0f;
        if (left <= 0.0f) {
            platform::AdMediation* ads = Mediation();
            if (ads && ads->IsRewardedVideoAvailable()) {
                // The lock starts before the video does and does not depend on a reward: 2.5
                // minutes become 150 seconds from the fetched time.
                SetUnlockTime(now + std::chrono::seconds(std::lround(timeLockMinutes * 60.0f)));
                unlockTimer = SecondsLeft();
                ads->ShowRewardedVideo(rewardedVideoAdUnitName);
            } else {
                NimboNotificationPopup::Notify(NimboAdsManager::NoAdAvailableText);
            }
            return;
        }
    } else {
        ShowLockedInfo(false);
    }
    NimboNotificationPopup::Notify("Come back in: " + TimeText(unlockTimer));
}

void NimboRewardedVideoButton::AdRewardReceived(const platform::RewardedPlacement& placement) {
    engine::Log::Info("NimboRewardedVideoButton - AdRewardReceived: " + placement.placementName + " - " +
                      rewardedVideoAdUnitName);
    // Each button of this kind listens to the same event, so the placement name decides which one
    // grants the reward.
    if (placement.placementName != rewardedVideoAdUnitName) return;
    engine::Log::Info("NimboRewardedVideoButton - GrantReward");
    OnRewardGranted.Invoke();
}

void NimboRewardedVideoButton::ShowLockedInfo(bool visible) {
    if (lockedInfo) lockedInfo->SetActive(visible);
}

void NimboRewardedVideoButton::SetLockText(const std::string& text) {
    if (lockTimeDisplay) lockTimeDisplay->text = text;
}

} // namespace Nimbo
