#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Animator;
class Button;
} // namespace engine

namespace game {

// The garage's tab bar. The tab buttons are the bar's children in order, so button i selects menu
// value i; each tab's animator shows it selected through its "Select" flag.
class NimboBottomMenu : public engine::Component {
public:
    enum class Menu { Shop = 0, Garage = 1, Map = 2, Skill = 3 };
    static constexpr const char* SelectParameter = "Select";
    static constexpr const char* SaveKeySuffix = "_BottomMenu";

    engine::Event<Menu> OnMenuChanged;

    // Authored
    Menu defaultMenu = Menu::Garage;

    Menu SelectedMenu() const { return selectedMenu; }
    // Raises OnMenuChanged even when the menu was already selected.
    void ChangeMenu(Menu menu);

    void Awake() override;
    void Start() override;

private:
    std::vector<engine::Ref<engine::Animator>> animators;
    std::vector<engine::Ref<engine::Button>> buttons;
    Menu selectedMenu = Menu::Garage;
};

} // namespace game
