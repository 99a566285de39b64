/*
 * Fills a strip of cards from a candidate pool and drives its spin through animator states.
 * InitializeRoll fills the cards and starts the count; the animator's cycle event then calls
 * IncreaseRolls until the count reaches rolls, when the stopping state plays and a coroutine times
 * the finishing sound. The result is fixed before the spin: the caller passes its index, which
 * Claim uses later. SetIsEnabled(true) has to come before InitializeRoll, as a disabled roller
 * ignores it.
 */
#include "game/lottery/ItemRoller.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "game/core/GameplayOnly.h"
#include "game/lottery/Lottery.h"
#include "game/lottery/LotteryItemDisplay.h"

namespace game {

namespace {

void Show(LotteryItemDisplay& entry, const StatItem& item) {
    entry.ShowStatItem(item);
}

void Show(LotteryItemDisplay& entry, const Weapon& weapon) {
    entry.ShowWeapon(weapon);
}

} // namespace

void ItemRoller::Awake() {
    animator = GetComponent<engine::Animator>();
    lottery = gameObject()->GetComponentInParent<Lottery>();
    // After StartRoll, this event is what moves the count on, cycle by cycle.
    if (animator) animator->OnAnimationEvent(IncreaseRollsFunction).Add(this, &ItemRoller::IncreaseRolls);
}

void ItemRoller::Start() {
    GameplayOnly::Follow(this, &ItemRoller::OnGameStateChanged);
}

void ItemRoller::OnDestroy() {
    GameplayOnly::Unfollow(this, &ItemRoller::OnGameStateChanged);
}

void ItemRoller::SetIsEnabled(bool enabled) {
    isEnabled = enabled;
    if (lockedText) lockedText->gameObject()->SetActive(!enabled);
    if (itemList) itemList->SetActive(enabled);
}

void ItemRoller::InitializeRoll(const std::vector<const StatItem*>& pool, int realRolledIndex,
                                std::function<void()> click) {
    Fill(pool, realRolledIndex, std::move(click));
}

void ItemRoller::InitializeRoll(const std::vector<const Weapon*>& pool, int realRolledIndex,
                                std::function<void()> click) {
    Fill(pool, realRolledIndex, std::move(click));
}

// Entry i shows candidate i; the last entry repeats the first so the looping strip has no seam.
template <class Item>
void ItemRoller::Fill(const std::vector<const Item*>& pool, int realRolledIndex,
                      std::function<void()> click) {
    if (!isEnabled || pool.empty()) return;
    realRolledItemIndex = realRolledIndex;
    // Stops at the shorter list: with 5 candidates and 6 entries, entries 0 to 4 are filled here
    // and entry 5 takes candidate 0 below.
    for (std::size_t i = 0; i < pool.size() && i < itemListEntries.size(); ++i) {
        if (LotteryItemDisplay* entry = itemListEntries[i].Get()) Show(*entry, *pool[i]);
    }
    if (realRolledIndex >= 0 && static_cast<std::size_t>(realRolledIndex) < itemListEntries.size())
        if (LotteryItemDisplay* real = itemListEntries[static_cast<std::size_t>(realRolledIndex)].Get())
            real->SetButtonClick(std::move(click));
    if (!itemListEntries.empty())
        if (LotteryItemDisplay* last = itemListEntries.back().Get()) Show(*last, *pool.front());
    StartRoll();
}

void ItemRoller::StartRoll() {
    // The speed is the inverse of the duration: 0.6 s per cycle gives about 1.67.
    if (animator) animator->SetFloat(RollSpeedParameter, 1.0f / rollDuration);
    currentRolls = 0;
    IncreaseRolls();
}

// Counts the cycle about to play, so rolls includes the stopping one: with rolls at 3, calls 1 and
// 2 play ItemRoll and call 3 plays StopItemRoll. With rolls at 1 the strip goes straight to the
// stop.
void ItemRoller::IncreaseRolls() {
    ++currentRolls;
    if (currentRolls < rolls) {
        PlayState(ItemRollState, -1);
        return;
    }
    PlayState(StopItemRollState, -1);
    StartCoroutine(PlayRollFinishedSound());
}

engine::Routine ItemRoller::PlayRollFinishedSound() {
    // With the default duration the sound comes 0.6 * 0.8 = 0.48 s after the stopping state
    // starts.
    co_await engine::WaitForSeconds{rollDuration * rollFinishedSoundAt};
    if (audioSourcesRollFinished) audioSourcesRollFinished->Play();
}

void ItemRoller::Claim(bool sumUpValues) {
    PlayState(ClaimItemState, 1);
    if (!sumUpValues || realRolledItemIndex < 0 ||
        static_cast<std::size_t>(realRolledItemIndex) >= itemListEntries.size())
        return;
    if (LotteryItemDisplay* real = itemListEntries[static_cast<std::size_t>(realRolledItemIndex)].Get())
        real->SumUpValues();
}

void ItemRoller::Close() {
    PlayState(CloseItemState, 1);
}

void ItemRoller::PlayState(const char* state, int layer) {
    if (animator) animator->Play(state, layer, 0.0f);
}

// Freezes sound and animation in Paused alone; other states, menus included, let them run.
void ItemRoller::OnGameStateChanged(GameState state) {
    const bool paused = state == GameState::Paused;
    if (audioSourcesRollFinished) {
        if (paused)
            audioSourcesRollFinished->Pause();
        else
            audioSourcesRollFinished->UnPause();
    }
    if (animator) animator->SetSpeed(paused ? 0.0f : 1.0f);
}

} // namespace game
