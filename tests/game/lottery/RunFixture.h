/*
 * Builds the small world in which the lottery, card and pickup tests run, and holds the data its
 * objects point to. The constructor prepares default stats, a list of one car and the car's
 * template, then opens a build scope. A test adds its screens and cards under that scope and calls
 * Begin, which makes the run controller, closes the scope so that the scene wakes, and ticks once.
 * From then on Run moves time in fixed steps, and the controller and player can be used. The
 * remaining helpers make test data or search the recorded events.
 */
#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/LevelDataHolder.h"
#include "game/core/NimboGameStateManager.h"
#include "game/core/VehicleContainer.h"
#include "game/lottery/LotteryItemDisplay.h"
#include "game/player/Player.h"
#include "game/services/AnalyticsFixture.h"
#include "game/services/NimboEventManager.h"
#include "game/stats/Stat.h"
#include "game/stats/StatItem.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponSlot.h"
#include "platform/ads/AdMediation.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace lotterytest {

using namespace game;

// A run as small as the choice screens need: the state, the level data, tracking, a run
// controller with its stats and a car with the given weapon slots.
class RunFixture : public AnalyticsFixture {
protected:
    explicit RunFixture(int levelIndex = 0, std::vector<WeaponSlotType> slots = {WeaponSlotType::top}) {
        // Each of these types starts at 100. The Stat comes from StatOf, so an item made later for
        // the same type is built on the same object.
        for (StatType type : {StatType::MaxHealth, StatType::MaxHealthModifier, StatType::ExpGainModifier,
                              StatType::PickUpRangeModifier, StatType::DamageModifier})
            defaults.StatValues.push_back(std::make_shared<const StatValue>(StatOf(type), 100.0f));
        Vehicle car;
        car.ID = 1;
        car.Model = "Car";
        vehicles.Vehicles.push_back(car);
        // The slot types are copied into the lambda because the constructor's parameter is gone by
        // the time a car is built in Begin. Their order is kept, so WeaponSlots[1] has the second
        // type of the list.
        templates.Add(engine::Template("Car", [slots](engine::GameObject& root) {
            auto* player = root.AddComponent<Player>();
            engine::World::Current().CreateGameObject("Model", &root.transform());
            for (WeaponSlotType type : slots) {
                auto* slot = engine::World::Current()
                                 .CreateGameObject("Slot", &root.transform())
                                 ->AddComponent<WeaponSlot>();
                slot->slotType = type;
                player->WeaponSlots.emplace_back(slot);
            }
        }));
        Create<Nimbo::NimboEventManager>("Tracking");
        Create<LevelDataHolder>("LevelData")->SetLevelData(levelIndex, 1, 1);
        world.Scenes().LoadScene("InGame");
        // Objects created from here on, the state manager included, wait for Begin to wake them.
        scope.emplace(world);
        states = Create<NimboGameStateManager>("State");
    }

    // Wakes the scene built so far and lets every component run once.
    void Begin() {
        controller = Create<GameController>("GameController");
        // These links are set while the scope is still open, so the controller has them when the
        // reset wakes it.
        controller->VehicleContainer = &vehicles;
        controller->Templates = &templates;
        controller->defaultVehicleStats = &defaults;
        scope.reset();
        world.Tick(0.02f);
    }

    void Run(float seconds) {
        // The half added before the cast rounds to the nearest count. Otherwise 0.4 s would lose a
        // tick if the division came out just under 20.
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i)
            world.Tick(0.02f);
    }

    const Stat& StatOf(StatType type) {
        for (const Stat& s : stats)
            if (s.Type == type) return s;
        // Reached on the first use of a type; later calls find this Stat in the loop above, so
        // there is one for each type.
        Stat& made = stats.emplace_back();
        made.Type = type;
        made.Unit = "%";
        made.Description = "About " + std::to_string(static_cast<int>(type));
        return made;
    }

    StatItem& Item(const std::string& base, Rarity rarity, StatType type = StatType::DamageModifier,
                   float value = 10.0f) {
        StatItem& item = items.emplace_back();
        item.DisplayName = base;
        item.IdentifierBase = base;
        // The first two letters, "Ma" for "Magnet"; a shorter name is taken whole.
        item.Icon = base.substr(0, 2);
        item.Rarity = rarity;
        item.StatValues.push_back(std::make_shared<const StatValue>(StatOf(type), value));
        return item;
    }

    Weapon& MakeWeapon(int id, const std::string& name, WeaponSlotType slot) {
        Weapon& weapon = weapons.emplace_back();
        weapon.Id = id;
        weapon.DisplayName = name;
        weapon.SlotType = slot;
        weapon.Model =
            engine::Template(name, [](engine::GameObject& root) { root.AddComponent<WeaponController>(); });
        return weapon;
    }

    // "Open" and a "Close" whose end hides the screen and gives the game back, as authored.
    static void AddScreenAnimator(engine::GameObject& screen) {
        auto controller = std::make_shared<engine::AnimatorController>();
        engine::AnimatorLayer& layer = controller->layers.emplace_back();
        layer.name = "Base";
        engine::AnimatorState open;
        open.name = "Open";
        open.length = 0.3f;
        open.events = {{0.3f, "RollFinished"}};
        layer.states.push_back(open);
        engine::AnimatorState close;
        close.name = "Close";
        close.length = 0.5f;
        // Both events sit on the last moment of the clip, hiding the screen listed first. Without
        // Unpause the game would stay in the menu state after a closing.
        close.events = {{0.5f, "HideUI"}, {0.5f, "Unpause"}};
        layer.states.push_back(close);
        screen.AddComponent<engine::Animator>()->SetController(controller);
    }

    // Three cards with the labels, frame and button a card fills.
    std::vector<engine::Ref<LotteryItemDisplay>> Cards(int count = 3) {
        std::vector<engine::Ref<LotteryItemDisplay>> cards;
        engine::GameObject* canvas = engine::DefaultControls::CreateCanvas("Choice");
        for (int i = 0; i < count; ++i)
            cards.emplace_back(Card(&canvas->transform()));
        return cards;
    }

    static LotteryItemDisplay* Card(engine::Transform* parent) {
        using namespace engine::DefaultControls;
        engine::Button* button = CreateButton("Card", parent, "");
        auto* card = button->gameObject()->AddComponent<LotteryItemDisplay>();
        card->button = button;
        card->background = button->GetComponent<engine::Image>();
        engine::Transform* t = &button->transform();
        card->nameDisplay = CreateText("Name", t, "");
        card->descriptionDisplay = CreateText("Description", t, "");
        card->descriptionDisplayValue = CreateText("Value", t, "");
        card->iconDisplay = CreateText("Icon", t, "");
        card->rarityDisplay = CreateText("Rarity", t, "");
        card->iconFrame = CreatePanel("Frame", t);
        // Tests reach this panel as the parent of the slot text to see whether the slot label is
        // shown.
        engine::Image* holder = CreatePanel("SlotInfo", t);
        card->slotInfoText = CreateText("Text", &holder->transform(), "");
        // One colour for each of the six rarities, apart in red alone, so the value of r tells the
        // index: 0.4 is index 3.
        card->iconFrames = {engine::Color{0.1f, 0, 0}, engine::Color{0.2f, 0, 0}, engine::Color{0.3f, 0, 0},
                            engine::Color{0.4f, 0, 0}, engine::Color{0.5f, 0, 0}, engine::Color{0.6f, 0, 0}};
        card->backgrounds = card->iconFrames;
        return card;
    }

    bool Sent(const std::string& designEventEnd) const {
        // Comparing the ends lets a test leave out whatever comes before its part of the event.
        // The search covers all events recorded so far, so a match may stem from an earlier step
        // of the test.
        for (const auto& sent : game.designEvents)
            if (sent.event.ends_with(designEventEnd)) return true;
        return false;
    }

    static platform::RewardedPlacement Reward(const char* placement) {
        platform::RewardedPlacement reward;
        reward.placementName = placement;
        return reward;
    }

    // Valid after Begin; until then controller is null.
    Player& player() const { return *controller->Player(); }

    std::optional<engine::BuildScope> scope;
    // Deques, because emplace_back leaves references to earlier elements valid. Tests keep the
    // references and addresses that StatOf, Item and MakeWeapon give out, which a growing vector
    // could break.
    std::deque<Stat> stats;
    std::deque<StatItem> items;
    std::deque<Weapon> weapons;
    StatItem defaults;
    VehicleContainer vehicles;
    engine::TemplateRegistry templates;
    NimboGameStateManager* states = nullptr;
    GameController* controller = nullptr;
};

} // namespace lotterytest
