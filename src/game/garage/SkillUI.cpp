/*
 * Shows skill nodes on screen and turns taps into purchases. A SkillUI loads its skill in Start,
 * listens to it while enabled and redraws when the level changes, so BuySkill does not update the
 * labels itself. SkillTree listens to each node's opening event and hides the node opened before
 * it.
 */
#include "game/garage/SkillUI.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/garage/BuyButton.h"
#include "game/garage/SkillData.h"

#include <algorithm>
#include <string>

namespace game {

namespace {

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

void Show(const engine::Ref<engine::GameObject>& object, bool visible) {
    if (object) object->SetActive(visible);
}

} // namespace

void SkillUI::Awake() {
    for (engine::Slider* bar : gameObject()->GetComponentsInChildren<engine::Slider>(true))
        levelProgressBars.emplace_back(bar);
}

void SkillUI::Start() {
    if (showDetailsButton) showDetailsButton->onClick.Add(this, &SkillUI::ShowDescriptionPopup);
    if (buyButton && buyButton->UIButton()) buyButton->UIButton()->onClick.Add(this, &SkillUI::BuySkill);
    if (!skill) return;
    // Comes first because the name and icon can depend on the loaded level, as they do in
    // SkillStatData.
    skill->Init();
    SetText(nameDisplay, skill->DisplayName());
    SetText(nameBuyDisplay, skill->DisplayName());
    SetText(icon, skill->Icon());
    // Init assigns the level without raising OnLevelChange, so the first fill is done here.
    Refresh();
}

void SkillUI::OnEnable() {
    if (skill) {
        skill->OnLevelChange.Add(this, &SkillUI::OnLevelChange);
        skill->OnLevelMax.Add(this, &SkillUI::OnLevelMax);
        skill->OnUnlockedChange.Add(this, &SkillUI::OnUnlockedChange);
    }
    HideDescriptionPopup();
}

void SkillUI::OnDisable() {
    if (!skill) return;
    skill->OnLevelChange.Remove(this, &SkillUI::OnLevelChange);
    skill->OnLevelMax.Remove(this, &SkillUI::OnLevelMax);
    skill->OnUnlockedChange.Remove(this, &SkillUI::OnUnlockedChange);
}

void SkillUI::OnLevelChange(int, int) {
    Refresh();
}

// A full node has no next level to sell, so the buying popup closes; the next opening picks the
// plain one through IsMaxed().
void SkillUI::OnLevelMax() {
    Show(descriptionBuyPopup, false);
}

void SkillUI::OnUnlockedChange(bool) {}

// Needs a skill: Start checks for one before calling, and OnLevelChange is subscribed only when
// there is one.
void SkillUI::Refresh() {
    SetText(levelDisplay, std::to_string(skill->CurrentLevel()) + "/" + std::to_string(skill->MaxLevel()));
    if (buyButton) buyButton->SetPrice(skill->Cost());
    SetText(descriptionBuyDisplay, skill->Description());
    SetText(descriptionDisplay, skill->Description());
    // Each bar stops at its own maximum: at level 3, a bar that ends at 2 is set to 2.
    for (const engine::Ref<engine::Slider>& bar : levelProgressBars)
        if (bar) bar->SetValue(std::min(static_cast<float>(skill->CurrentLevel()), bar->maxValue()));
}

void SkillUI::BuySkill() {
    const bool bought = skill && skill->TryToBuySkill();
    if (!bought) engine::Log::Info(RefusedLine);
    // Heard after the popup closes, so played by the system rather than the node.
    gameObject()->world().System<engine::AudioSystem>().PlayOneShot(bought ? boughtSound : refusedSound);
}

void SkillUI::ShowDescriptionPopup() {
    if (!skill) return;
    // Evaluated again on each opening, since levels bought or refunded on other nodes may have
    // changed the answer.
    skill->CheckLockedState();
    // Raised before the popups are shown: SkillTree answers by hiding the node opened last, which
    // may be this one. Raised afterwards, reopening the same node would close it at once.
    OnDescriptionPopupOpened.Invoke(this);
    const bool buyable = skill->IsUnlocked() && !skill->IsMaxed();
    Show(descriptionBuyPopup, buyable);
    Show(descriptionPopup, !buyable);
}

void SkillUI::HideDescriptionPopup() {
    Show(descriptionBuyPopup, false);
    Show(descriptionPopup, false);
}

void SkillTree::Start() {
    for (SkillUI* node : gameObject()->GetComponentsInChildren<SkillUI>(true)) {
        skillUIs.emplace_back(node);
        node->OnDescriptionPopupOpened.Add(this, &SkillTree::SkillUIOpened);
    }
}

void SkillTree::SkillUIOpened(SkillUI* opened) {
    if (currentlyOpenedSkillUI) currentlyOpenedSkillUI->HideDescriptionPopup();
    currentlyOpenedSkillUI = opened;
}

// The reference is kept after hiding, so a repeated call just hides the same popups again.
void SkillTree::CloseCurrentlyOpenedSkillUIDescriptionPopup() {
    if (currentlyOpenedSkillUI) currentlyOpenedSkillUI->HideDescriptionPopup();
}

} // namespace game
