/*
 * Simulates ads with state flags and a list of timed actions. Load and show requests queue their
 * results through After instead of raising them at once, so a caller gets no answer before its
 * request has returned. Advance runs what is due and then counts down the ad on the card. A show
 * passes RefuseShow and Play and ends in EndShow, reached from FinishAd when the time is up or
 * from CloseAd when the card is closed early.
 */
#include "platform/ads/LocalAdMediation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/text/NumberFormat.h"
#include "platform/ads/AdOverlay.h"

#include <cmath>

namespace platform {

namespace {
constexpr const char* rewardedTitle = "Rewarded video";
constexpr const char* interstitialTitle = "Advertisement";
} // namespace

LocalAdMediation::LocalAdMediation(AdSettings settings_) : settings(std::move(settings_)) {}

LocalAdMediation::~LocalAdMediation() {
    if (!overlay) return;
    // The card was created with a reference to this object, so it is detached before its game
    // object is destroyed.
    overlay->Detach();
    engine::Destroy(overlay->gameObject());
}

void LocalAdMediation::After(float seconds, std::function<void()> action) {
    // The due time is absolute: 0.5 seconds asked for at time 10 is stored as 10.5. A delay of 0
    // still waits for an Advance.
    pending.push_back({engine::Time::time() + seconds, std::move(action)});
}

AdOverlay& LocalAdMediation::Overlay() {
    if (!overlay) {
        overlay = AdOverlay::Create(*this);
        // The clock starts with the card, so the time before it existed is not counted in the
        // first Advance.
        lastAdvance = engine::Time::time();
    }
    return *overlay;
}

void LocalAdMediation::SetMetaData(const std::string& key, const std::string& value) {
    if (starting)
        engine::Log::Warning("LocalAdMediation: meta-data " + key + " set after start is ignored");
    else
        metaData.emplace_back(key, value);
}

void LocalAdMediation::Init(const std::string& key) {
    // starting is never cleared, so a second Init does nothing, even after the first has
    // completed.
    if (starting) return;
    starting = true;
    appKey = key;
    // Queued actions run only from Advance, which the card calls, so the card must exist for the
    // start delay to end.
    Overlay();
    engine::Log::Info("LocalAdMediation: starting");
    After(settings.startDelay, [this] {
        // Set before the event, so a handler can already load. If it loads a rewarded video, the
        // automatic load below finds rewardedLoading set and returns.
        initialized = true;
        InitializationCompleted.Invoke();
        if (!manualRewarded) LoadRewardedVideo();
    });
}

void LocalAdMediation::SetManualLoadRewardedVideo(bool manual) {
    manualRewarded = manual;
}

void LocalAdMediation::LoadRewardedVideo() {
    // A request before start-up, during a load or with a video already loaded is dropped without
    // an event.
    if (!initialized || rewardedLoading || rewardedAvailable) return;
    rewardedLoading = true;
    After(settings.loadDelay, [this] {
        rewardedLoading = false;
        // Without fill the event reports false and nothing retries; the next load needs a new
        // request.
        rewardedAvailable = settings.fill;
        RewardedVideoAvailabilityChanged.Invoke(rewardedAvailable);
    });
}

void LocalAdMediation::LoadInterstitial() {
    if (interstitialLoading || interstitialReady) return;
    // Unlike a rewarded load, an early interstitial load is answered with a failure.
    if (!initialized) {
        After(0.0f, [this] { InterstitialAdLoadFailed.Invoke(AdError{notStartedCode, notStartedText}); });
        return;
    }
    interstitialLoading = true;
    After(settings.loadDelay, [this] {
        interstitialLoading = false;
        interstitialReady = settings.fill;
        if (interstitialReady)
            InterstitialAdReady.Invoke();
        else
            InterstitialAdLoadFailed.Invoke(AdError{noFillCode, noFillText});
    });
}

bool LocalAdMediation::RefuseShow(const engine::Event<const AdError&>& failed) {
    std::optional<AdError> error;
    // A running ad takes precedence over the configured failure. Either way the caller returns
    // before it clears its availability flag, so a loaded ad is kept.
    if (IsShowing())
        error = AdError{busyCode, busyText};
    else if (settings.showFailure)
        error = settings.showFailure;
    // The event is a member of this object and can be captured by reference; the error is a local
    // and must be copied.
    if (error) After(0.0f, [&failed, error = *error] { failed.Invoke(error); });
    return error.has_value();
}

void LocalAdMediation::ShowRewardedVideo(const std::string& where) {
    if (RefuseShow(RewardedVideoAdShowFailed)) return;
    if (!rewardedAvailable) {
        After(0.0f, [this] { RewardedVideoAdShowFailed.Invoke(AdError{notReadyCode, notReadyText}); });
        return;
    }
    // The loaded video is used up as the show begins, even if it is closed early and gives no
    // reward.
    rewardedAvailable = false;
    Play(Showing::Rewarded, where, settings.videoSeconds);
}

void LocalAdMediation::ShowInterstitial(const std::string& where) {
    if (RefuseShow(InterstitialAdShowFailed)) return;
    if (!interstitialReady) {
        After(0.0f, [this] { InterstitialAdShowFailed.Invoke(AdError{notReadyCode, notReadyText}); });
        return;
    }
    interstitialReady = false;
    Play(Showing::Interstitial, where, settings.interstitialSeconds);
}

void LocalAdMediation::Play(Showing kind, const std::string& where, float seconds) {
    showing = kind;
    placement = where;
    started = false;
    secondsLeft = seconds;
    Overlay().Show(kind == Showing::Rewarded ? rewardedTitle : interstitialTitle, where);
    After(0.0f, [this, kind] {
        // The card may have been closed before this action runs, and then no start is reported.
        if (showing != kind || started) return;
        started = true;
        RewardedVideoAdOpened.Invoke();
        if (kind == Showing::Rewarded)
            RewardedVideoAdStarted.Invoke();
        else
            InterstitialAdShowSucceeded.Invoke();
    });
}

RewardedPlacement LocalAdMediation::Placement() const {
    const AdSettings::Reward& reward = settings.RewardFor(placement);
    return RewardedPlacement{placement, reward.name, reward.amount};
}

void LocalAdMediation::Advance(float now) {
    const float dt = now - lastAdvance;
    lastAdvance = now;
    // Due actions are moved out before they run, because they may call After and change pending.
    // What they add waits for the next Advance, even with no delay.
    std::vector<Pending> due;
    std::erase_if(pending, [&](Pending& p) {
        if (p.at > now) return false;
        due.push_back(std::move(p));
        return true;
    });
    for (Pending& p : due)
        p.action();
    // An action just run may have set started, so an ad of zero length starts and finishes in one
    // Advance. While paused only the countdown stops; lastAdvance still moves on, so paused time
    // is not charged later.
    if (started && !paused) Countdown(dt);
}

void LocalAdMediation::Countdown(float dt) {
    secondsLeft -= dt;
    if (secondsLeft <= 0.0f) {
        FinishAd();
        return;
    }
    // Rounded up, so 2.1 seconds left shows 3, and 0 is never shown.
    const std::string seconds = engine::NumberFormat::Whole(std::ceil(secondsLeft));
    Overlay().SetCountdown(showing == Showing::Rewarded ? "Reward in " + seconds : seconds);
}

void LocalAdMediation::FinishAd() {
    if (showing == Showing::Rewarded) {
        RewardedVideoAdEnded.Invoke();
        RewardedVideoAdRewarded.Invoke(Placement());
    }
    EndShow();
}

void LocalAdMediation::EndShow() {
    const Showing ended = showing;
    // State is reset and the card hidden before the events, so a handler that shows another ad is
    // not refused as busy and its card stays up.
    showing = Showing::None;
    started = false;
    Overlay().Hide();
    if (ended == Showing::Interstitial) {
        InterstitialAdClosed.Invoke();
        return;
    }
    RewardedVideoAdClosed.Invoke();
    RewardedVideoAvailabilityChanged.Invoke(false);
    if (!manualRewarded) LoadRewardedVideo();
}

void LocalAdMediation::CloseAd() {
    if (IsShowing()) EndShow();
}

void LocalAdMediation::ClickAd() {
    if (showing == Showing::Rewarded)
        RewardedVideoAdClicked.Invoke(Placement());
    else if (showing == Showing::Interstitial)
        InterstitialAdClicked.Invoke();
}

void LocalAdMediation::ShouldTrackNetworkState(bool track) {
    engine::Log::Info(std::string("LocalAdMediation: network state tracking ") + (track ? "on" : "off"));
}

void LocalAdMediation::ValidateIntegration() {
    engine::Log::Info("LocalAdMediation: integration valid");
}

void LocalAdMediation::OnApplicationPause(bool isPaused) {
    paused = isPaused;
}

} // namespace platform
