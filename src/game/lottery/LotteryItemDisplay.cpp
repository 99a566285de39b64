/*
 * Fills one choice card with an upgrade or a weapon, plays its animation states and counts a
 * claimed change into the shown value. Text goes through setters that skip a missing label.
 * SetIsEnabled has to come before Open, Claim or Close, because PlayState does nothing on a locked
 * card. SetValues stores the numbers, SumUpValues starts the count, and Update moves the change
 * into the base frame by frame until it is used up.
 */
#include "game/lottery/LotteryItemDisplay.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameplayOnly.h"
#include "game/lottery/RarityInfo.h"
#include "game/player/Player.h"
#include "game/stats/Stat.h"
#include "game/stats/StatItem.h"
#include "game/weapons/Weapon.h"

namespace game {

namespace {

constexpr const char* ColorEnd = "</color>";
constexpr float sumUpRest = 0.1f; // below this the change counts as used up

// The label is the only storage for its text, so reading a missing one gives an empty string even
// after a setter ran.
std::string TextOf(const engine::Ref<engine::Text>& label) {
    return label ? label->text : std::string();
}

void Write(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

std::string Rounded(float value) {
    return std::to_string(engine::Mathf::RoundToInt(value));
}

} // namespace

void LotteryItemDisplay::Awake() {
    animator = GetComponent<engine::Animator>();
}

void LotteryItemDisplay::Start() {
    GameplayOnly::Follow(this, &LotteryItemDisplay::OnGameStateChanged);
}

void LotteryItemDisplay::OnDestroy() {
    GameplayOnly::Unfollow(this, &LotteryItemDisplay::OnGameStateChanged);
}

// Handlers go when the card is disabled, so a card shown again needs a new SetButtonClick.
void LotteryItemDisplay::OnDisable() {
    RemoveButtonClick();
}

void LotteryItemDisplay::RemoveButtonClick() {
    if (button) button->onClick.RemoveAll();
}

std::string LotteryItemDisplay::Name() const {
    return TextOf(nameDisplay);
}
void LotteryItemDisplay::SetName(const std::string& text) {
    Write(nameDisplay, text);
}
std::string LotteryItemDisplay::Description() const {
    return TextOf(descriptionDisplay);
}
void LotteryItemDisplay::SetDescription(const std::string& text) {
    Write(descriptionDisplay, text);
}
std::string LotteryItemDisplay::DescriptionValue() const {
    return TextOf(descriptionDisplayValue);
}
void LotteryItemDisplay::SetDescriptionValue(const std::string& text) {
    Write(descriptionDisplayValue, text);
}
std::string LotteryItemDisplay::SlotInfoText() const {
    return TextOf(slotInfoText);
}
std::string LotteryItemDisplay::Icon() const {
    return TextOf(iconDisplay);
}
void LotteryItemDisplay::SetIcon(const std::string& icon) {
    Write(iconDisplay, icon);
}
engine::Color LotteryItemDisplay::Background() const {
    return background ? background->color : engine::Color::clear();
}
void LotteryItemDisplay::SetBackground(engine::Color picture) {
    if (background) background->color = picture;
}

// The note's holder shows only with a note in it.
void LotteryItemDisplay::SetSlotInfoText(const std::string& text) {
    if (!slotInfoText) return;
    slotInfoText->text = text;
    if (engine::Transform* holder = slotInfoText->transform().parent())
        holder->gameObject()->SetActive(!text.empty());
}

void LotteryItemDisplay::SetRarity(game::Rarity value) {
    rarity = value;
    // A negative value turns into a huge index, which the size checks skip. The rarity label has
    // no such check: GetColorOfRarity throws for a value outside the enumeration.
    const auto index = static_cast<std::size_t>(value);
    if (iconFrame && index < iconFrames.size()) iconFrame->color = iconFrames[index];
    if (index < backgrounds.size()) SetBackground(backgrounds[index]);
    if (rarityDisplay) {
        rarityDisplay->text = std::string(RarityName(value));
        rarityDisplay->color = RarityInfo::GetColorOfRarity(value);
    }
}

void LotteryItemDisplay::SetIsEnabled(bool enabled) {
    isEnabled = enabled;
    // Clear also wipes the description, so the locked text has to be written after it. Enabling
    // brings nothing back; the caller fills the card afterwards.
    if (!enabled) {
        Clear();
        SetDescription(LockedText);
    }
    if (button) button->interactable = enabled;
    if (iconFrame) iconFrame->gameObject()->SetActive(enabled);
}

void LotteryItemDisplay::Clear() {
    SetName("");
    SetDescription("");
    SetDescriptionValue("");
    Write(rarityDisplay, "");
    SetSlotInfoText("");
    RemoveButtonClick();
}

// Only a positive change gets a sign here; a negative one carries its minus in changeText. Base 5,
// change 2 and unit m give "5 m +2 m", the second half in green.
std::string LotteryItemDisplay::ValueLine(const std::string& base, float change,
                                          const std::string& changeText, const std::string& valueUnit) {
    return base + " " + valueUnit + " " + ChangeColorTag + (change > 0.0f ? "+" : "") + changeText + " " +
           valueUnit + ColorEnd;
}

// Keeps the raw numbers beside the text, since Update counts on with them and rounds only for
// display.
void LotteryItemDisplay::SetValues(float base, float change, const std::string& valueUnit) {
    baseValue = base;
    changeValue = change;
    unit = valueUnit;
    SetDescriptionValue(ValueLine(engine::NumberFormat::General(base), change,
                                  engine::NumberFormat::General(change), valueUnit));
}

void LotteryItemDisplay::ShowStatItem(const StatItem& item) {
    SetName(item.DisplayName);
    SetIcon(item.Icon);
    SetRarity(item.Rarity);
    // An item without values leaves the value line as it was. Otherwise only its first value is
    // shown, against 0 if there is no player.
    if (item.StatValues.empty()) return;
    const StatValue& first = *item.StatValues.front();
    const Player* player = Player::Instance();
    SetValues(player ? player->GetStatValue(first.Stat->Type) : 0.0f, first.Value, first.Stat->Unit);
}

void LotteryItemDisplay::ShowWeapon(const Weapon& weapon) {
    SetName(weapon.DisplayName);
    SetDescription(weapon.Description);
    SetIcon(weapon.Icon);
    // A reused card could still hold an upgrade's value line.
    SetDescriptionValue("");
    SetSlotInfoText(std::string(WeaponSlotTypeName(weapon.SlotType)));
}

void LotteryItemDisplay::SetButtonClick(std::function<void()> click) {
    if (!button) return;
    // Replaces instead of adding, so a card set up repeatedly keeps one handler.
    button->onClick.RemoveAll();
    button->onClick.Add(std::move(click));
}

void LotteryItemDisplay::PlayState(const char* state) {
    if (isEnabled && animator) animator->Play(state, 0, 0.0f);
}

void LotteryItemDisplay::Open() {
    PlayState(AppearState);
    if (isEnabled && appearSound) appearSound->Play();
}

void LotteryItemDisplay::Claim(bool sumUpValues) {
    PlayState(SelectState);
    if (sumUpValues) SumUpValues();
}

void LotteryItemDisplay::Close() {
    PlayState(DisappearState);
}

// Freezes the change as the basis for the speed, because changeValue itself shrinks while
// counting.
void LotteryItemDisplay::SumUpValues() {
    sumUp = true;
    startChangeValue = changeValue;
}

// The change flows into the value over sumUpTime; at the end only the new value is left.
void LotteryItemDisplay::Update() {
    if (!sumUp) return;
    // Base 20, change 10, sumUpTime 0.5 and frames of 0.1 s give steps of 2: 22 +8, 24 +6, and so
    // on to 30 after five frames. sumUpTime must not be zero.
    const float step = startChangeValue / sumUpTime * engine::Time::deltaTime();
    baseValue += step;
    changeValue -= step;
    // The tolerance ends the count even if float rounding leaves a small remainder, which is
    // dropped, not added.
    if (changeValue < sumUpRest) {
        SetDescriptionValue(ChangeColorTag + Rounded(baseValue) + " " + unit + ColorEnd);
        sumUp = false;
        return;
    }
    SetDescriptionValue(ValueLine(Rounded(baseValue), changeValue, Rounded(changeValue), unit));
}

void LotteryItemDisplay::OnGameStateChanged(GameState state) {
    const bool paused = state == GameState::Paused;
    if (appearSound) {
        if (paused)
            appearSound->Pause();
        else
            appearSound->UnPause();
    }
    if (animator) animator->SetSpeed(paused ? 0.0f : 1.0f);
}

} // namespace game
