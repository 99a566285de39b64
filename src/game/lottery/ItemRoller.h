#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/GameState.h"

#include <functional>
#include <vector>

namespace engine {
class Animator;
class AudioSource;
class Text;
} // namespace engine

namespace game {

class Lottery;
class LotteryItemDisplay;
class StatItem;
struct Weapon;

// A slot-machine strip of cards that spins through the candidates a number of cycles before it
// stops on the won one. Locked, it shows its note instead of the strip.
class ItemRoller : public engine::Component {
public:
    static constexpr const char* RollSpeedParameter = "rollSpeed";
    static constexpr const char* ItemRollState = "ItemRoll";
    static constexpr const char* StopItemRollState = "StopItemRoll";
    static constexpr const char* ClaimItemState = "ClaimItem";
    static constexpr const char* CloseItemState = "CloseItem";
    // Animation event at the end of each spin cycle.
    static constexpr const char* IncreaseRollsFunction = "IncreaseRolls";
    static constexpr float rollFinishedSoundAt = 0.8f; // of a cycle

    // Authored.
    std::vector<engine::Ref<LotteryItemDisplay>> itemListEntries; // one more than the candidates
    int rolls = 1;
    engine::Ref<engine::AudioSource> audioSourcesRollFinished;
    engine::Ref<engine::Text> lockedText;
    engine::Ref<engine::GameObject> itemList;
    float rollDuration = 0.6f;

    bool IsEnabled() const { return isEnabled; }
    void SetIsEnabled(bool enabled);
    int CurrentRolls() const { return currentRolls; }
    Lottery* OwnerLottery() const { return lottery.Get(); }

    void InitializeRoll(const std::vector<const StatItem*>& pool, int realRolledIndex,
                        std::function<void()> click);
    void InitializeRoll(const std::vector<const Weapon*>& pool, int realRolledIndex,
                        std::function<void()> click);
    void IncreaseRolls();
    void Claim(bool sumUpValues);
    void Close();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    template <class Item>
    void Fill(const std::vector<const Item*>& pool, int realRolledIndex, std::function<void()> click);
    void StartRoll();
    engine::Routine PlayRollFinishedSound();
    void OnGameStateChanged(GameState state);
    void PlayState(const char* state, int layer);

    bool isEnabled = false;
    int currentRolls = 0;
    int realRolledItemIndex = 0;
    engine::Ref<engine::Animator> animator;
    engine::Ref<Lottery> lottery;
};

} // namespace game
