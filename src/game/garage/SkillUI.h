#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Button;
class Slider;
class Text;
} // namespace engine

namespace game {

class BuyButton;
class SkillData;

// One node of the skill screen: name, icon, level and level bars; tapping it opens the details,
// with a price button while the node can be bought.
class SkillUI : public engine::Component {
public:
    static constexpr const char* RefusedLine = "Skill can't be bought!";

    engine::Event<SkillUI*> OnDescriptionPopupOpened;

    // Authored
    SkillData* skill = nullptr;
    engine::Ref<engine::Text> icon; // icons are text badges
    engine::Ref<engine::Button> showDetailsButton;
    engine::Ref<engine::GameObject> descriptionBuyPopup;
    engine::Ref<engine::Text> nameBuyDisplay;
    engine::Ref<engine::Text> descriptionBuyDisplay;
    engine::Ref<BuyButton> buyButton;
    engine::Ref<engine::GameObject> descriptionPopup;
    engine::Ref<engine::Text> nameDisplay;
    engine::Ref<engine::Text> descriptionDisplay;
    engine::Ref<engine::Text> levelDisplay;
    engine::AudioClip boughtSound;
    engine::AudioClip refusedSound;

    void ShowDescriptionPopup();
    void HideDescriptionPopup();
    void BuySkill();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();
    void OnLevelChange(int newLevel, int previousLevel);
    void OnLevelMax();
    void OnUnlockedChange(bool unlocked);

    std::vector<engine::Ref<engine::Slider>> levelProgressBars;
};

// The skill screen: keeps one node's details open at a time.
class SkillTree : public engine::Component {
public:
    // Hides the details of the node opened last (a tap beside the nodes).
    void CloseCurrentlyOpenedSkillUIDescriptionPopup();

    void Start() override;

private:
    void SkillUIOpened(SkillUI* opened);

    std::vector<engine::Ref<SkillUI>> skillUIs;
    engine::Ref<SkillUI> currentlyOpenedSkillUI;
};

} // namespace game
