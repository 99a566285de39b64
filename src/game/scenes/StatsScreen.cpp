/*
 * Puts the car stats panel together in code: a full-screen shade, a box on it with two titled
 * columns and a close button, and a StatsMenu that shows and hides the lot. Build creates the
 * objects, hands them to the menu and returns it with the panel hidden. OpenWith ties a button to
 * that menu, so it needs the result of Build; AddToPauseMenu does both in turn.
 */
#include "game/scenes/StatsScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/GameContent.h"
#include "game/content/GarageTemplates.h"
#include "game/garage/StatsMenu.h"
#include "game/garage/VehicleStatsInfo.h"
#include "game/garage/VehicleWeaponSlotsInfo.h"
#include "game/scenes/SceneWidgets.h"

namespace game {

namespace {

using engine::Transform;
using engine::Vector2;
using engine::DefaultControls::CreateButton;
using engine::DefaultControls::CreatePanel;
using engine::DefaultControls::CreateText;
using engine::DefaultControls::CreateUIObject;
using SceneWidgets::kMuted;
using SceneWidgets::Place;

// Returns the transform of the empty "Rows" object, not of the panel, so a component added there
// has the row area to itself, apart from the heading.
Transform* Column(const char* name, Transform* box, const char* title, Vector2 position, Vector2 size) {
    engine::Image* panel = CreatePanel(name, box, {0.12f, 0.13f, 0.16f, 1.0f});
    panel->shape = engine::Image::Shape::RoundedRectangle;
    Place(*panel, {0.0f, 1.0f}, position, size);
    engine::Text* heading = CreateText("Title", &panel->transform(), title, 20.0f);
    Place(*heading, {0.5f, 1.0f}, {0.0f, -6.0f}, {size.x - 20.0f, 30.0f});
    heading->alignment = engine::TextAlign::Center;
    heading->color = kMuted;
    engine::GameObject* rows = CreateUIObject("Rows", &panel->transform());
    // The inset of 40 keeps rows clear of the heading, which starts 6 down and is 30 high, so it
    // ends at 36.
    rows->GetComponent<engine::RectTransform>()->Stretch(0.0f, 0.0f, 0.0f, 40.0f);
    return &rows->transform();
}

} // namespace

StatsMenu* StatsScreen::Build(Transform* canvas, const GameContent& content) {
    // The menu sits on an object that stays active, so it hears the garage while hidden.
    engine::GameObject* holder = CreateUIObject(Name, canvas);
    holder->GetComponent<engine::RectTransform>()->Stretch();
    auto* menu = holder->AddComponent<StatsMenu>();
    engine::Image* shade =
        SceneWidgets::FullScreenImage("Content", &holder->transform(), {0.0f, 0.0f, 0.0f, 0.7f});
    // The shade takes pointer hits over the whole screen, so a press beside the box does not go
    // through to what lies below.
    shade->raycastTarget = true;
    engine::Image* box = CreatePanel("Box", &shade->transform(), {0.08f, 0.09f, 0.11f, 0.97f});
    box->shape = engine::Image::Shape::RoundedRectangle;
    Place(*box, {0.5f, 0.5f}, {0.0f, 0.0f}, {720.0f, 580.0f}).pivot = {0.5f, 0.5f};
    Transform* b = &box->transform();
    engine::Text* title = CreateText("Title", b, "CAR STATS", 34.0f);
    Place(*title, {0.5f, 1.0f}, {0.0f, -12.0f}, {600.0f, 50.0f});
    title->alignment = engine::TextAlign::Center;
    title->bold = true;

    // The columns share the box's 720 width: 24 + 300 ends at 324, the next starts at 348 and ends
    // at 696, which leaves gaps of 24 throughout.
    auto* slots = Column("WeaponSlots", b, "Weapon mounts", {24.0f, -72.0f}, {300.0f, 250.0f})
                      ->gameObject()
                      ->AddComponent<VehicleWeaponSlotsInfo>();
    slots->slotRowTemplate = GarageTemplates::SlotRow();
    // A bare pointer into the content, which keeps ownership, so the content has to outlive this
    // screen.
    slots->Weapons = content.weapons.get();
    auto* stats = Column("StatRows", b, "Stats", {348.0f, -72.0f}, {348.0f, 420.0f})
                      ->gameObject()
                      ->AddComponent<VehicleStatsInfo>();
    stats->statRowTemplate = GarageTemplates::StatRow();
    stats->DefaultValuesStatItem = content.defaultVehicleStats;

    engine::Button* close = CreateButton("CloseButton", b, "Close");
    close->clickSound = engine::ClickSound::Back;
    Place(*close, {0.5f, 0.0f}, {0.0f, 18.0f}, {220.0f, 60.0f});
    close->onClick.Add(menu, close, [menu] { menu->Show(false); });

    menu->StatMenuContent = shade->gameObject();
    menu->vehicleWeaponSlotsInfo = slots;
    menu->vehicleStatsInfo = stats;
    // Switching off the shade hides the box and both columns with it, while the holder and its
    // menu stay active.
    shade->gameObject()->SetActive(false);
    return menu;
}

// The handler keeps a pointer to the menu, not a copy, so the menu must still exist whenever the
// button can be pressed.
void StatsScreen::OpenWith(engine::Button& button, StatsMenu& menu) {
    StatsMenu* shown = &menu;
    button.onClick.Add(shown, &button, [shown] { shown->Show(true); });
}

// The stats screen goes on the canvas and only its button on the pause panel, so the panel's
// visibility does not hang on the pause panel's own.
void StatsScreen::AddToPauseMenu(Transform* canvas, Transform* pausePanel, const GameContent& content) {
    StatsMenu* menu = Build(canvas, content);
    engine::Button* open = CreateButton("StatsButton", pausePanel, "Stats");
    Place(*open, {1.0f, 1.0f}, {-24.0f, -96.0f}, {200.0f, 60.0f});
    OpenWith(*open, *menu);
}

} // namespace game
