/*
 * Runs a lottery screen from opening to closing. Open subscribes to ad rewards and starts the
 * screen at once or through DelayedStart; StartLottery switches the game to GameplayMenu and deals
 * the cards through ResetList and InitItemDisplays, which subclasses fill in. Close spends the
 * cards and plays the closing animation, whose events call HideUI and Unpause, so the game gets
 * its state back through the animator. The rarity functions turn a random number into a rarity by
 * level.
 */
#include "game/lottery/Lottery.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/store/PreferenceStore.h"
#include "game/core/GameController.h"
#include "game/core/GameplayOnly.h"
#include "game/lottery/LotteryItemDisplay.h"
#include "game/services/NimboAdsManager.h"

#include <algorithm>

namespace game {

namespace {

void Play(const engine::Ref<engine::AudioSource>& sound) {
    if (sound) sound->Play();
}

// Without a state manager the game counts as being in Gameplay, and SetState does nothing.
GameState CurrentState() {
    const auto* states = NimboGameStateManager::Instance();
    return states ? states->CurrentGameState() : GameState::Gameplay;
}

void SetState(GameState state) {
    if (auto* states = NimboGameStateManager::Instance()) states->SetState(state);
}

} // namespace

void Lottery::Awake() {
    animator = GetComponent<engine::Animator>();
    if (!animator) return;
    animator->OnAnimationEvent(HideFunction).Add(this, &Lottery::HideUI);
    animator->OnAnimationEvent(UnpauseFunction).Add(this, &Lottery::Unpause);
    animator->OnAnimationEvent(RollFinishedFunction).Add(this, &Lottery::RollFinished);
}

// The ad extras stay hidden during the first level played with this lottery.
void Lottery::Start() {
    engine::PreferenceStore& store = *engine::PreferenceStore::Instance();
    const std::string key = FtueKeyPrefix + gameObject()->name();
    // The count includes this start: with ftueDelay at 1, the first start tests 1 < 1 and hides
    // the buttons, the second tests 1 < 2 and shows them. The key holds the object's name, so
    // lotteries with different names count separately.
    const int count = store.GetInt(key, 0) + 1;
    store.SetInt(key, count);
    for (const auto& adButton : {AdButton1, AdButton2})
        if (adButton) adButton->SetActive(ftueDelay < count);
    GameplayOnly::Follow(this, &Lottery::OnGameStateChanged);
}

void Lottery::OnDestroy() {
    GameplayOnly::Unfollow(this, &Lottery::OnGameStateChanged);
}

void Lottery::OnGameStateChanged(GameState state) {
    // Only Paused stops the animation; GameplayMenu, the lottery's own state, has to let it run.
    if (animator) animator->SetSpeed(state == GameState::Paused ? 0.0f : 1.0f);
}

bool Lottery::IsShowing() const {
    return UI && UI->activeSelf();
}

void Lottery::ListenToAdRewards(bool listen) {
    Nimbo::NimboAdsManager* ads = Nimbo::NimboAdsManager::Instance();
    if (!ads) return;
    if (listen)
        ads->OnAdRewardReceivedEvent.Add(this, &Lottery::AdRewardReceived);
    else
        ads->OnAdRewardReceivedEvent.Remove(this, &Lottery::AdRewardReceived);
}

void Lottery::ShowClaimAllAd() {
    Nimbo::NimboAdsManager::RequestRewardedVideo(claimAllAdUnitName);
}

void Lottery::ShowRefreshAd() {
    Nimbo::NimboAdsManager::RequestRewardedVideo(refreshAdUnitName);
}

void Lottery::Open() {
    // Paired with the removal in Close, so that rewards are handled only while this lottery is in
    // use.
    ListenToAdRewards(true);
    reRolls = 0;
    if (openingDelay > 0.0f)
        StartCoroutine(DelayedStart());
    else
        StartLottery();
}

// Waits the delay, then for play to run (another screen may be up), then opens.
engine::Routine Lottery::DelayedStart() {
    co_await engine::WaitForSeconds{openingDelay};
    while (!GameplayOnly::Running())
        co_await engine::NextFrame{};
    StartLottery();
}

void Lottery::StartLottery() {
    closing = false;
    if (UI) UI->SetActive(true);
    if (animator) animator->Play(OpenState, 0, 0.0f);
    if (CurrentState() != GameState::GameplayMenu) SetState(GameState::GameplayMenu);
    Play(rollSound);
    Roll();
    ReadyAVideo();
}

// Videos load only on request: with the video offers up, have one ready by the time the player
// chooses, and another after each one watched.
void Lottery::ReadyAVideo() const {
    for (const auto& adButton : {AdButton1, AdButton2})
        if (adButton && adButton->activeSelf()) {
            // One request serves both buttons, hence the return at the first one showing.
            Nimbo::NimboAdsManager::RequestRewardedVideoLoad();
            return;
        }
}

void Lottery::Roll() {
    // Has to come first: LevelUpLottery draws its cards from the pool copy made here.
    ResetList();
    for (int i = 0; i < static_cast<int>(lotteryItemDisplays.size()); ++i)
        InitItemDisplays(i);
    ShowContinueWhenAllLocked();
}

void Lottery::ShowContinueWhenAllLocked() {
    if (!continueButton) return;
    // A missing card counts as locked, and an empty list gives true as well, so the button then
    // shows.
    const bool allLocked =
        std::none_of(lotteryItemDisplays.begin(), lotteryItemDisplays.end(),
                     [](const engine::Ref<LotteryItemDisplay>& card) { return card && card->IsEnabled(); });
    continueButton->SetActive(allLocked);
}

void Lottery::Claim(int /*selectedIndex*/) {
    Close();
}

void Lottery::ClaimAll() {
    Close();
}

// The cards are spent: a second tap during the closing animation claims nothing more.
void Lottery::Close() {
    // Makes IsOpen false at once, while the UI stays visible until HideUI.
    closing = true;
    ListenToAdRewards(false);
    for (const auto& card : lotteryItemDisplays)
        if (card) card->RemoveButtonClick();
    if (continueButton) continueButton->SetActive(false);
    Claimed.Invoke();
    if (animator) animator->Play(CloseState, 0, 0.0f);
}

void Lottery::RollFinished() {
    Play(rollFinishedSound);
}

void Lottery::HideUI() {
    if (UI) UI->SetActive(false);
}

// The end of the closing animation gives the game back and clears the car's surroundings.
void Lottery::Unpause() {
    if (CurrentState() != GameState::Gameplay) SetState(GameState::Gameplay);
    if (auto* controller = GameController::Instance()) controller->SpawnRejoinBattleEffect();
}

void Lottery::AdRewardReceived(const platform::RewardedPlacement& placement) {
    if (placement.placementName == claimAllAdUnitName) {
        ClaimAll();
    } else if (placement.placementName == refreshAdUnitName) {
        // Raised before Roll, because LevelUpLottery reads it while drawing the new cards.
        ++reRolls;
        Play(refreshSound);
        Roll();
        ReadyAVideo();
    }
}

Rarity Lottery::CalculateRarityByLevel(int level) const {
    return RarityOfRoll(engine::Random::Range(0.0f, 100.0f), level);
}

Rarity Lottery::RarityOfRoll(float r, int level) const {
    // Levels start at 1 and rows at 0: level 1 reads row 0, level 30 and above read row 29, and
    // level 0 falls back to row 0.
    const auto row = static_cast<std::size_t>(std::clamp(level - 1, 0, rarityRows - 1));
    const std::vector<float>* columns[] = {&RarityCommon, &RarityUncommon, &RarityRare, &RarityEpic,
                                           &RarityLegendary};
    // Running sum of the chances: with 60 for common and 30 for uncommon, a roll of 75 passes 60
    // and stops at 90, giving uncommon. A column too short for the row adds 0.
    float c = 0.0f;
    for (std::size_t i = 0; i < std::size(columns); ++i) {
        c += row < columns[i]->size() ? (*columns[i])[row] : 0.0f;
        // The cast ties the order of columns to the values of Rarity, so both must change
        // together.
        if (r <= c) return static_cast<Rarity>(i);
    }
    return Rarity::unique;
}

} // namespace game
