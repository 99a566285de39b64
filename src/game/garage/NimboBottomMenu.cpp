/*
 * Keeps a row of tabs in step with the selected menu. Awake collects the child animators and
 * buttons and selects the default menu, then Start wires the clicks. Clicks and outside callers
 * both go through ChangeMenu, which updates the animators, the stored number and the listeners.
 */
#include "game/garage/NimboBottomMenu.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"

namespace game {

void NimboBottomMenu::Awake() {
    for (engine::Animator* animator : gameObject()->GetComponentsInChildren<engine::Animator>(true))
        animators.emplace_back(animator);
    for (engine::Button* button : gameObject()->GetComponentsInChildren<engine::Button>(true))
        buttons.emplace_back(button);
    ChangeMenu(defaultMenu);
}

void NimboBottomMenu::Start() {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (engine::Button* button = buttons[i].Get()) {
            const Menu menu = static_cast<Menu>(i);
            // The menu is captured by value, so each handler keeps its own: the third button
            // found, i = 2, selects Map.
            button->onClick.Add(this, &buttons[i], [this, menu] { ChangeMenu(menu); });
        }
    }
}

void NimboBottomMenu::ChangeMenu(Menu menu) {
    for (std::size_t i = 0; i < animators.size(); ++i)
        if (engine::Animator* animator = animators[i].Get())
            animator->SetBool(SelectParameter, static_cast<int>(i) == static_cast<int>(menu));
    engine::PreferenceStore::Instance()->SetInt(world().Scenes().ActiveScene().name() + SaveKeySuffix,
                                                static_cast<int>(menu));
    // Set before the event, so a listener that asks SelectedMenu() already gets the new menu.
    selectedMenu = menu;
    OnMenuChanged.Invoke(menu);
}

} // namespace game
