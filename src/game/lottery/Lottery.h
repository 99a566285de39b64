#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/GameState.h"
#include "game/lottery/Rarity.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
class AudioSource;
} // namespace engine

namespace platform {
struct RewardedPlacement;
}

namespace game {

class LotteryItemDisplay;

// A choice screen that interrupts play: it opens (after its delay, once play runs), holds the
// game in GameplayMenu, fills every card, and after a claim closes and gives the game back.
// Subclasses decide what the cards offer and what claiming does. It also owns the two
// rewarded-ad extras (claim every card, roll again) and the rarity table by player level.
class Lottery : public engine::Component {
public:
    static constexpr const char* claimAllAdUnitName = "InGame_LevelUpLottery_ClaimAll";
    static constexpr const char* refreshAdUnitName = "InGame_LevelUpLottery_Refresh";
    static constexpr const char* FtueKeyPrefix = "Ftue";
    static constexpr const char* OpenState = "Open";
    static constexpr const char* CloseState = "Close";
    // Animation events of the "Close" state: the screen hides, then play resumes.
    static constexpr const char* HideFunction = "HideUI";
    static constexpr const char* UnpauseFunction = "Unpause";
    // Animation event of the "Open" state: the dealt cards have come to rest.
    static constexpr const char* RollFinishedFunction = "RollFinished";
    static constexpr int rarityRows = 30;

    // Fired whenever the lottery closes.
    engine::Event<> Claimed;

    // Authored.
    engine::Ref<engine::GameObject> UI;
    engine::Ref<engine::GameObject> AdButton1; // optional
    engine::Ref<engine::GameObject> AdButton2; // optional
    // Shown only when every card is locked, so a screen with nothing to offer can still be left.
    engine::Ref<engine::GameObject> continueButton; // optional
    float openingDelay = 0.0f;
    int ftueDelay = 1;
    std::vector<engine::Ref<LotteryItemDisplay>> lotteryItemDisplays;
    engine::Ref<engine::AudioSource> rollSound;         // optional: the cards are dealt
    engine::Ref<engine::AudioSource> rollFinishedSound; // optional: they have come to rest
    engine::Ref<engine::AudioSource> refreshSound;      // optional: a refresh reward deals anew
    // Chance in percent of each rarity, one row per player level from 1 to 30.
    std::vector<float> RarityCommon;
    std::vector<float> RarityUncommon;
    std::vector<float> RarityRare;
    std::vector<float> RarityEpic;
    std::vector<float> RarityLegendary;
    std::vector<float> RarityUnique; // never read: unique is what the others leave

    int ReRolls() const { return reRolls; }
    bool IsShowing() const;
    // Showing and not yet claimed: the cards can be tapped.
    bool IsOpen() const { return IsShowing() && !closing; }

    virtual void Open();
    virtual void Close();
    virtual void InitItemDisplays(int /*index*/) {}
    virtual void Claim(int selectedIndex);
    virtual void ClaimAll();
    virtual void ResetList() {}
    void Roll();
    // Bound to the two ad buttons.
    void ShowClaimAllAd();
    void ShowRefreshAd();
    // A reward of the ad service; the lottery acts only on its own two placements.
    void AdRewardReceived(const platform::RewardedPlacement& placement);
    Rarity CalculateRarityByLevel(int level) const;
    // The rarity a roll r (0..100) gives at a level: ties go to the lower rarity.
    Rarity RarityOfRoll(float r, int level) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

protected:
    int reRolls = 0;

private:
    engine::Routine DelayedStart();
    void StartLottery();
    void HideUI();
    void Unpause();
    void RollFinished();
    void ReadyAVideo() const;
    void OnGameStateChanged(GameState state);
    void ShowContinueWhenAllLocked();
    void ListenToAdRewards(bool listen);

    engine::Ref<engine::Animator> animator;
    bool closing = false;
};

} // namespace game
