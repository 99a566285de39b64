/*
 * Presents the result of a finished run and leads back to the garage. Start compares the time with
 * the stored best and decides which offers appear, and Update counts the money up. Continuing
 * loads the garage at once, while a rewarded video returns through AdRewardReceived, pays the
 * extra money and loads the garage after a delay. GameController::HandleGameEnd has already banked
 * the run's money and time before it shows this screen, so the code here adds only the bonus.
 */
#include "game/core/EndScreen.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/store/PreferenceStore.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/LevelDataHolder.h"
#include "game/core/NimboLoadingScreen.h"
#include "game/enemies/EnemySpawner.h"
#include "game/garage/GarageMenuController.h"
#include "game/services/NimboAdsManager.h"
#include "game/services/NimboEventManager.h"

#include <algorithm>
#include <string>

namespace game {

namespace {

constexpr const char* MultiplyEvent = "LevelEndMultiplyLevelReward";
constexpr const char* ContinueEvent = "LevelEndContinue";
constexpr const char* MoneyParameter = "Money";
constexpr const char* BestPrefix = "Best: ";

float LevelClock() {
    return EnemySpawner::Instance() ? EnemySpawner::Instance()->Timer() : 0.0f;
}

int LevelIndex() {
    return LevelDataHolder::Instance() ? LevelDataHolder::Instance()->LevelIndex() : 0;
}

void LoadGarage() {
    if (auto* loading = NimboLoadingScreen::Instance()) loading->LoadScene(EndScreen::GarageScene);
}

void TrackMoney(const char* event, int money) {
    if (auto* events = Nimbo::NimboEventManager::Instance())
        events->TrackInGameEvent(event, MoneyParameter, std::to_string(money));
}

void Show(engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

} // namespace

int EndScreen::Money() {
    return GameController::Instance() ? GameController::Instance()->CurrentMoney() : 0;
}

// Gates both the load in Start and the show in ContinueToMenu, so the two stay in step. Without
// level data the index counts as 0, which is below the minimum of 1.
bool EndScreen::ShowsInterstitials() {
    return LevelIndex() >= minLevelIndexForInterstitialAds;
}

void EndScreen::Awake() {
    animator = GetComponent<engine::Animator>();
}

void EndScreen::Start() {
    if (auto* ads = Nimbo::NimboAdsManager::Instance())
        ads->OnAdRewardReceivedEvent.Add(this, &EndScreen::AdRewardReceived);
    const float time = LevelClock();
    if (timeScoreDisplay) timeScoreDisplay->text = engine::NumberFormat::ClockText(time);
    engine::PreferenceStore& store = *engine::PreferenceStore::Instance();
    const LevelDataHolder* level = LevelDataHolder::Instance();
    const std::string highscoreKey =
        LevelDataHolder::HighscoreKey(level ? level->LevelIndex() : 0, level ? level->StageIndex() : 0);
    const float best = store.GetFloat(highscoreKey, 0.0f);
    // The comparison must accept equality, because HandleGameEnd has usually stored this run's
    // time already. With an old best of 90 and a run of 120, the store holds 120 by now, and 120
    // <= 120 still announces the record. A run of 80 against 90 shows the best time instead.
    const bool record = best <= time;
    if (bestTimeDisplay) {
        bestTimeDisplay->gameObject()->SetActive(!record);
        bestTimeDisplay->text = std::string(BestPrefix).append(engine::NumberFormat::ClockText(best));
    }
    Show(newRecordNotification, record);
    if (record) store.SetFloat(highscoreKey, time);
    if (moneyDisplay) moneyDisplay->text = std::to_string(Money());
    const int shown = store.AddInt(FtueMultiplyMoneyKey, 1);
    // With the default delay of 1, a count of 1 keeps the offer hidden and a count of 2 shows it.
    Show(multiplyMoneyButton, ftueMultiplyMoneyAdDelay < shown);
    ShowDoublingWorthIt();
    // The doubling offer is up: have a video ready by the time the player chooses.
    if (ftueMultiplyMoneyAdDelay < shown) Nimbo::NimboAdsManager::RequestRewardedVideoLoad();
    if (ShowsInterstitials())
        if (auto* ads = Nimbo::NimboAdsManager::Instance()) ads->LoadInterstitial();
}

void EndScreen::OnDestroy() {
    if (auto* ads = Nimbo::NimboAdsManager::Instance())
        ads->OnAdRewardReceivedEvent.Remove(this, &EndScreen::AdRewardReceived);
}

// The money counts up from 0 to the run's total in three seconds.
void EndScreen::Update() {
    // Stands before the early return, so the button keeps following Money() after the count has
    // finished.
    ShowDoublingWorthIt();
    if (currentCountUpMoneyTime >= countUpMoneyTime) return;
    // The clamp makes the clock land exactly on countUpMoneyTime, which selects the exact text
    // below once and then stops the counting. Halfway, at 1.5 of 3 seconds, a run worth 200 shows
    // 100.
    currentCountUpMoneyTime = std::min(currentCountUpMoneyTime + engine::Time::deltaTime(), countUpMoneyTime);
    if (!moneyDisplay) return;
    // The last frame shows the sum itself: a float is a coin or two off above 16.7 million.
    if (currentCountUpMoneyTime < countUpMoneyTime)
        moneyDisplay->text = engine::NumberFormat::Whole(currentCountUpMoneyTime *
                                                         static_cast<float>(Money()) / countUpMoneyTime);
    else
        moneyDisplay->text = std::to_string(Money());
}

// With no money to double the offer stays in its place but greyed, not pressable.
void EndScreen::ShowDoublingWorthIt() {
    if (!multiplyMoneyButton) return;
    if (auto* button = multiplyMoneyButton->GetComponent<engine::Button>())
        button->interactable = Money() > 0;
}

// Only asks for the video; the money is paid when the reward event reaches AdRewardReceived.
void EndScreen::ShowMultiplyMoneyAd() {
    TrackMoney(MultiplyEvent, Money());
    Nimbo::NimboAdsManager::RequestRewardedVideo(multiplyMoneyAdUnitName);
}

// The doubling is paid once: only while its button is still offered.
void EndScreen::AdRewardReceived(const platform::RewardedPlacement& placement) {
    if (placement.placementName == multiplyMoneyAdUnitName && multiplyMoneyButton &&
        multiplyMoneyButton->activeSelf())
        MultiplyMoneyReward();
}

void EndScreen::MultiplyMoneyReward() {
    // Hiding this button makes the activeSelf test in AdRewardReceived fail for a repeated reward.
    // The continue button goes too, so it cannot be pressed during the wait for the garage.
    Show(multiplyMoneyButton, false);
    Show(continueButton, false);
    const int money = Money();
    // The run's money is already in the total, so only the difference is added: 150 coins give 150
    // * 2 - 150 = 150 more.
    engine::PreferenceStore::Instance()->AddInt(GarageMenuController::MoneyKey,
                                                money * moneyAdMultiplyer - money);
    if (extraMoneyDisplay) extraMoneyDisplay->text = std::string("+").append(std::to_string(money));
    if (animator) animator->Play(ExtraMoneyState, 1, 0.0f);
    StartCoroutine(LoadGarageAfter(garageDelayAfterReward));
}

engine::Routine EndScreen::LoadGarageAfter(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    LoadGarage();
}

void EndScreen::ContinueToMenu() {
    if (ShowsInterstitials())
        if (auto* ads = Nimbo::NimboAdsManager::Instance()) ads->ShowInterstitialAd(levelEndAdUnitName);
    TrackMoney(ContinueEvent, Money());
    LoadGarage();
}

} // namespace game
