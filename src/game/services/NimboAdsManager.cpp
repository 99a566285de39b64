/*
 * Stands between the game and the ad mediation: it starts the mediation, shows and loads ads, and
 * turns the mediation's notifications into analytics and game events. Awake claims the single
 * instance, sets consent, starts the mediation and hooks the handlers; OnDestroy undoes the hooks.
 * Calls to show an ad go out through the mediation, and what became of it comes back later through
 * the handlers. Without a mediation the pointer stays null, and the calls to load or show end
 * without an ad.
 */
#include "game/services/NimboAdsManager.h"

#include "engine/core/Log.h"
#include "game/services/NimboEventManager.h"
#include "game/services/NimboNotificationPopup.h"
#include "game/services/NimboSingleton.h"
#include "platform/analytics/GameAnalyticsService.h"

namespace Nimbo {

namespace {

using platform::AdAction;
using platform::AdType;

constexpr const char* stateParameter = "State";
constexpr const char* errorParameter = "Error";
constexpr const char* shownState = "Show";
constexpr const char* failedState = "Failed";

// Events are dropped silently while there is no event manager; the same goes for the other helpers
// here.
void Log(const std::string& name) {
    if (auto* events = NimboEventManager::Instance()) events->LogEvent(name);
}

void Log(const std::string& name, const std::string& parameter, const std::string& data) {
    if (auto* events = NimboEventManager::Instance()) events->LogEvent(name, parameter, data);
}

// App event only: the game-analytics side hears of it through the ad event.
void LogPlacement(const std::string& name, const RewardedPlacement& placement) {
    if (auto* events = NimboEventManager::Instance())
        events->LogEvent(
            name, NimboEventManager::ParameterMap{{"PlacementName", placement.placementName},
                                                  {"RewardName", placement.rewardName},
                                                  {"RewardAmount", std::to_string(placement.rewardAmount)}});
}

} // namespace

// The network name is left blank when there is no mediation, so a failed show can still be
// reported.
void NimboAdsManager::SendAdEvent(platform::AdAction action, platform::AdType type,
                                  const std::string& placement) const {
    if (auto* game = platform::GameAnalyticsService::Instance())
        game->AdEvent(action, type, mediation ? mediation->NetworkName() : "", placement);
}

// Code 7 with the description "timeout" gives "7 timeout".
std::string NimboAdsManager::ErrorText(const platform::AdError& error) {
    return std::to_string(error.code) + " " + error.description;
}

void NimboAdsManager::Awake() {
    // An instance that fails the claim leaves here with no mediation and no hooks, so it cannot
    // start the ads or report them a second time.
    if (!game::ClaimServiceInstance(this)) return;
    appId = androidAppId;
    mediation = platform::AdMediation::Instance();
    if (!mediation) {
        engine::Log::Warning("NimboAdsManager: No ad mediation installed, no ads will show!");
        return;
    }
    // Consent has to be in place before the mediation starts on the next step, because it governs
    // the requests that follow.
    for (const auto& [key, value] : consentMetaData)
        mediation->SetMetaData(key, value);
    CheckAdsInitialisation();
    // With manual loading no rewarded video is fetched by itself; RequestRewardedVideoLoad has to
    // ask for each.
    mediation->SetManualLoadRewardedVideo(true);
    Listen(true);
}

void NimboAdsManager::OnDestroy() {
    // Only the claimed instance hooked the events and holds the singleton, so no other may undo
    // either.
    if (Instance() != this) return;
    // The mediation may have been taken down before us.
    if (mediation && mediation == platform::AdMediation::Instance()) Listen(false);
    Release(this);
}

// Adds or removes every handler through one list, so hooking and unhooking cannot drift apart; a
// new notification needs just one line here. The mediation must not be null.
void NimboAdsManager::Listen(bool listen) {
    auto hook = [this, listen](auto& event, auto handler) {
        if (listen)
            event.Add(this, handler);
        else
            event.Remove(this, handler);
    };
    platform::AdMediation& m = *mediation;
    hook(m.InitializationCompleted, &NimboAdsManager::InitializationCompletedEvent);
    hook(m.RewardedVideoAdOpened, &NimboAdsManager::RewardedVideoAdOpenedEvent);
    hook(m.RewardedVideoAdClicked, &NimboAdsManager::RewardedVideoAdClickedEvent);
    hook(m.RewardedVideoAdClosed, &NimboAdsManager::RewardedVideoAdClosedEvent);
    hook(m.RewardedVideoAvailabilityChanged, &NimboAdsManager::RewardedVideoAvailabilityChangedEvent);
    hook(m.RewardedVideoAdStarted, &NimboAdsManager::RewardedVideoAdStartedEvent);
    hook(m.RewardedVideoAdEnded, &NimboAdsManager::RewardedVideoAdEndedEvent);
    hook(m.RewardedVideoAdRewarded, &NimboAdsManager::RewardedVideoAdRewardedEvent);
    hook(m.RewardedVideoAdShowFailed, &NimboAdsManager::RewardedVideoAdShowFailedEvent);
    hook(m.InterstitialAdReady, &NimboAdsManager::InterstitialAdReadyEvent);
    hook(m.InterstitialAdLoadFailed, &NimboAdsManager::InterstitialAdLoadFailedEvent);
    hook(m.InterstitialAdShowSucceeded, &NimboAdsManager::InterstitialAdShowSucceededEvent);
    hook(m.InterstitialAdShowFailed, &NimboAdsManager::InterstitialAdShowFailedEvent);
    hook(m.InterstitialAdClicked, &NimboAdsManager::InterstitialAdClickedEvent);
    hook(m.InterstitialAdOpened, &NimboAdsManager::InterstitialAdOpenedEvent);
    hook(m.InterstitialAdClosed, &NimboAdsManager::InterstitialAdClosedEvent);
}

// A missing manager counts as no video: the player still gets the notice, and nothing is asked of
// the mediation.
void NimboAdsManager::RequestRewardedVideo(const std::string& placement) {
    const NimboAdsManager* manager = Instance();
    platform::AdMediation* ads = manager ? manager->mediation : nullptr;
    if (!ads || !ads->IsRewardedVideoAvailable()) NimboNotificationPopup::Notify(NoAdAvailableText);
    if (ads) ads->ShowRewardedVideo(placement);
}

void NimboAdsManager::RequestRewardedVideoLoad() {
    const NimboAdsManager* manager = Instance();
    if (manager && manager->mediation) manager->mediation->LoadRewardedVideo();
}

// Can be called repeatedly: it starts the mediation again until InitializationCompletedEvent has
// set the flag. The two show methods use it on failure, so a failed show doubles as another try at
// starting.
void NimboAdsManager::CheckAdsInitialisation() {
    if (mediation && !isInitialized) mediation->Init(appId);
}

void NimboAdsManager::OnApplicationPause(bool paused) {
    if (mediation) mediation->OnApplicationPause(paused);
}

// True means the mediation was asked to play, not that the video was seen; a later failure arrives
// at RewardedVideoAdShowFailedEvent. The reward does not come from here either, but through
// OnAdRewardReceivedEvent.
bool NimboAdsManager::ShowRewardedVideoAd(const std::string& placement) {
    if (mediation && mediation->IsRewardedVideoAvailable()) {
        Log("ShowRewardedVideo", stateParameter, shownState);
        mediation->ShowRewardedVideo(placement);
        SendAdEvent(AdAction::Show, AdType::RewardedVideo, placement);
        return true;
    }
    Log("ShowRewardedVideo", stateParameter, failedState);
    CheckAdsInitialisation();
    // Tells listeners which placement went without a video, so an offer can react to its own.
    OnAdRewardNotAvailableEvent.Invoke(placement);
    SendAdEvent(AdAction::FailedShow, AdType::RewardedVideo, placement);
    return false;
}

// Logs the request even when an interstitial is already waiting, but loads only when there is
// none.
void NimboAdsManager::LoadInterstitial() {
    Log("LoadInterstitial");
    if (mediation && !mediation->IsInterstitialReady()) mediation->LoadInterstitial();
}

// Works like ShowRewardedVideoAd, except that a failure raises no event for listeners: the return
// value is all the caller gets.
bool NimboAdsManager::ShowInterstitialAd(const std::string& placement) {
    if (mediation && mediation->IsInterstitialReady()) {
        Log("ShowInterstitialAd", stateParameter, shownState);
        mediation->ShowInterstitial(placement);
        SendAdEvent(AdAction::Show, AdType::Interstitial, placement);
        return true;
    }
    Log("ShowInterstitialAd", stateParameter, failedState);
    CheckAdsInitialisation();
    SendAdEvent(AdAction::FailedShow, AdType::Interstitial, placement);
    return false;
}

// Uses the mediation unchecked, as the handler is hooked only after Awake has found one.
void NimboAdsManager::InitializationCompletedEvent() {
    mediation->ShouldTrackNetworkState(true);
    mediation->ValidateIntegration();
    // From now on CheckAdsInitialisation does nothing.
    isInitialized = true;
    // Fetches the first interstitial ahead of need; later ones follow as each is closed.
    mediation->LoadInterstitial();
}

void NimboAdsManager::RewardedVideoAdOpenedEvent() {
    Log("RewardedVideoAdOpened");
}

void NimboAdsManager::RewardedVideoAdClickedEvent(const RewardedPlacement& placement) {
    LogPlacement("RewardedVideoAdClicked", placement);
    SendAdEvent(AdAction::Clicked, AdType::RewardedVideo, placement.placementName);
}

void NimboAdsManager::RewardedVideoAdClosedEvent() {
    Log("RewardedVideoAdClosed");
}

// The flag is sent as the text "True" or "False", since event data is a string.
void NimboAdsManager::RewardedVideoAvailabilityChangedEvent(bool available) {
    Log("RewardedVideoAvailabilityChanged", "Availability", available ? "True" : "False");
}

void NimboAdsManager::RewardedVideoAdStartedEvent() {
    Log("RewardedVideoAdStarted");
}

void NimboAdsManager::RewardedVideoAdEndedEvent() {
    Log("RewardedVideoAdEnded");
}

// The one place a reward is passed on; the closed and ended notifications only log. Analytics hear
// of it before the listeners do, and the placement tells each listener whether the reward is its
// own.
void NimboAdsManager::RewardedVideoAdRewardedEvent(const RewardedPlacement& placement) {
    LogPlacement("RewardedVideoAdRewarded", placement);
    SendAdEvent(AdAction::RewardReceived, AdType::RewardedVideo, placement.placementName);
    OnAdRewardReceivedEvent.Invoke(placement);
}

void NimboAdsManager::RewardedVideoAdShowFailedEvent(const platform::AdError& error) {
    Log("RewardedVideoAdShowFailed", errorParameter, ErrorText(error));
}

void NimboAdsManager::InterstitialAdReadyEvent() {
    Log("InterstitialAdReady");
}

void NimboAdsManager::InterstitialAdLoadFailedEvent(const platform::AdError& error) {
    Log("InterstitialAdLoadFailed", errorParameter, ErrorText(error));
}

void NimboAdsManager::InterstitialAdShowSucceededEvent() {
    Log("InterstitialAdShowSucceeded");
}

void NimboAdsManager::InterstitialAdShowFailedEvent(const platform::AdError& error) {
    Log("InterstitialAdShowFailed", errorParameter, ErrorText(error));
}

void NimboAdsManager::InterstitialAdClickedEvent() {
    Log("InterstitialAdClicked");
}

void NimboAdsManager::InterstitialAdOpenedEvent() {
    Log("InterstitialAdOpened");
}

void NimboAdsManager::InterstitialAdClosedEvent() {
    Log("InterstitialAdClosed");
    // Loads the next interstitial as soon as this one is gone, so that one can be ready for the
    // next show.
    LoadInterstitial();
}

} // namespace Nimbo
