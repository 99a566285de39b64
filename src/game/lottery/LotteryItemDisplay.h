#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "game/core/GameState.h"
#include "game/lottery/Rarity.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Animator;
class AudioSource;
class Button;
class Image;
class Text;
} // namespace engine

namespace game {

class StatItem;
struct Weapon;

// One card of a choice screen: the offered item's name, icon, rarity frame and label, an optional
// weapon-slot note and the value line (current value and, in green, the change). Tapping it
// claims it; a claimed upgrade's change then counts into the value. A locked card has nothing to
// offer.
class LotteryItemDisplay : public engine::Component {
public:
    static constexpr const char* LockedText = "locked";
    static constexpr const char* ChangeColorTag = "<color=#52EA26>";
    static constexpr const char* AppearState = "ItemDisplayAppear";
    static constexpr const char* SelectState = "ItemDisplaySelect";
    static constexpr const char* DisappearState = "ItemDisplayDisappear";

    // Authored.
    engine::Ref<engine::Text> nameDisplay;
    engine::Ref<engine::Text> descriptionDisplay;
    engine::Ref<engine::Text> descriptionDisplayValue;
    engine::Ref<engine::Text> iconDisplay; // icons are short text badges
    engine::Ref<engine::Text> slotInfoText;
    engine::Ref<engine::Text> rarityDisplay;
    engine::Ref<engine::Image> iconFrame;
    std::vector<engine::Color> iconFrames;  // by rarity
    std::vector<engine::Color> backgrounds; // by rarity
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::AudioSource> appearSound;
    float sumUpTime = 0.5f;

    std::string Name() const;
    void SetName(const std::string& text);
    std::string Description() const;
    void SetDescription(const std::string& text);
    std::string DescriptionValue() const;
    void SetDescriptionValue(const std::string& text);
    std::string SlotInfoText() const;
    void SetSlotInfoText(const std::string& text);
    std::string Icon() const;
    void SetIcon(const std::string& icon);
    engine::Color Background() const;
    void SetBackground(engine::Color picture);
    game::Rarity Rarity() const { return rarity; }
    void SetRarity(game::Rarity value);
    bool IsEnabled() const { return isEnabled; }
    void SetIsEnabled(bool enabled);
    bool IsSummingUp() const { return sumUp; }

    // The value line: base and unit, then the change in green.
    void SetValues(float base, float change, const std::string& valueUnit);
    // Name, icon, rarity and value line of an upgrade, against the run's current value of its stat.
    void ShowStatItem(const StatItem& item);
    // Name, description, icon and slot note of a weapon.
    void ShowWeapon(const Weapon& weapon);
    void SetButtonClick(std::function<void()> click);
    void RemoveButtonClick();
    void Open();
    void Claim(bool sumUpValues);
    void Close();
    void SumUpValues();

    // "5 m <color=#52EA26>-2 m</color>": what SetValues writes.
    static std::string ValueLine(const std::string& base, float change, const std::string& changeText,
                                 const std::string& valueUnit);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Clear();
    void PlayState(const char* state);
    void OnGameStateChanged(GameState state);

    game::Rarity rarity = game::Rarity::common;
    bool isEnabled = false;
    float baseValue = 0.0f;
    float changeValue = 0.0f;
    float startChangeValue = 0.0f;
    std::string unit;
    bool sumUp = false;
    engine::Ref<engine::Animator> animator;
};

} // namespace game
