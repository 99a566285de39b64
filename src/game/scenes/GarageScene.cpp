/*
 * Assembles the garage scene in code: the car stand, the four tab screens, the bars around them
 * and the level list. Each helper builds one branch and returns the object or component that
 * GarageScene::Build wires into GarageMenuController or into another branch. Many components keep
 * pointers into the GameContent passed in, so it must outlive the scene and its containers must
 * not move their elements. Order carries meaning throughout: later siblings lie over earlier ones,
 * and listeners must exist before the events they wait for.
 */
#include "game/scenes/GarageScene.h"

#include "engine/animation/Animator.h"
#include "engine/audio/SoundBank.h"
#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/render/CircleRenderer.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RectangleRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/content/GameContent.h"
#include "game/content/GarageTemplates.h"
#include "game/core/GameAudio.h"
#include "game/core/NimboGameStateManager.h"
#include "game/core/VehicleContainer.h"
#include "game/effects/Rotator.h"
#include "game/garage/AccountInfo.h"
#include "game/garage/BuyButton.h"
#include "game/garage/GarageCameraController.h"
#include "game/garage/GarageMenuController.h"
#include "game/garage/NimboBottomMenu.h"
#include "game/garage/Shop.h"
#include "game/garage/SkillUI.h"
#include "game/garage/VehicleSelector.h"
#include "game/garage/VehicleStatsInfo.h"
#include "game/garage/VehicleUnlocker.h"
#include "game/garage/VehicleWeaponSlotsInfo.h"
#include "game/scenes/FirstLaunch.h"
#include "game/scenes/SceneMusic.h"
#include "game/scenes/SceneWidgets.h"
#include "game/scenes/SettingsScreen.h"
#include "game/scenes/StatsScreen.h"
#include "game/services/NimboRewardedVideoButton.h"
#include "game/world/LevelMap.h"
#include "game/world/LevelSelection.h"
#include "game/world/MapLevelButton.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

namespace game {

namespace {

using engine::Color;
using engine::Transform;
using engine::Vector2;
using engine::DefaultControls::CreateButton;
using engine::DefaultControls::CreatePanel;
using engine::DefaultControls::CreateText;
using engine::DefaultControls::CreateUIObject;
using SceneWidgets::kAccent;
using SceneWidgets::kMuted;
using SceneWidgets::Place;

constexpr Color kPanel{0.08f, 0.09f, 0.11f, 0.9f};
constexpr Color kMoney{1.0f, 0.85f, 0.3f, 1.0f};
constexpr Color kGems{0.4f, 0.85f, 1.0f, 1.0f};
// Distance of the camera from the pivot it circles, and so the radius of its path round the car.
constexpr float kStandDistance = 11.0f;
constexpr float kTreeScale = 0.85f; // authored node places to canvas units

// Text is left-aligned unless the caller says otherwise. The label is returned so that callers can
// chain a colour or bold onto it or store it in a component's field.
engine::Text* Label(const char* name, Transform* parent, const std::string& text, float size, Vector2 anchor,
                    Vector2 position, Vector2 box, engine::TextAlign align = engine::TextAlign::Left) {
    engine::Text* label = CreateText(name, parent, text, size);
    Place(*label, anchor, position, box);
    label->alignment = align;
    return label;
}

// Placing is the last step here, so a caller that needs another pivot sets it on the returned
// panel afterwards and nothing overwrites it.
engine::Image* Panel(const char* name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                     Color color = kPanel) {
    engine::Image* panel = CreatePanel(name, parent, color);
    panel->shape = engine::Image::Shape::RoundedRectangle;
    Place(*panel, anchor, position, size);
    return panel;
}

engine::Button* Button(const char* name, Transform* parent, const std::string& text, Vector2 anchor,
                       Vector2 position, Vector2 size) {
    engine::Button* button = CreateButton(name, parent, text);
    Place(*button, anchor, position, size);
    return button;
}

// A full-screen layer of the canvas (one screen of a tab).
engine::GameObject* Screen(const char* name, Transform* canvas) {
    engine::GameObject* screen = CreateUIObject(name, canvas);
    screen->GetComponent<engine::RectTransform>()->Stretch();
    return screen;
}

// The car on its turntable, and the camera that circles it under the player's drag.
engine::GameObject* BuildStand(engine::World& world) {
    engine::GameObject* turntable = world.CreateGameObject("Turntable");
    // The camera stands at negative z, so 0.2 pushes the disc slightly behind the origin as the
    // camera sees it.
    turntable->transform().SetPosition({0.0f, 0.0f, 0.2f});
    auto* disc = turntable->AddComponent<engine::CircleRenderer>();
    disc->radius = 4.2f;
    disc->color = {0.16f, 0.17f, 0.2f, 1.0f};
    engine::GameObject* pivot = world.CreateGameObject("StandPivot");
    // The pivot turns and the camera is its child, so the view circles the stand while the
    // turntable itself keeps still.
    auto* turning = pivot->AddComponent<Rotator>();
    turning->Direction = {0.0f, 0.0f, 10.0f};
    engine::GameObject* camera = world.CreateGameObject("GarageCamera", &pivot->transform());
    camera->SetTag(engine::Camera::kMainCameraTag);
    camera->transform().SetLocalPosition({0.0f, 0.0f, -kStandDistance});
    camera->AddComponent<engine::Camera>();
    auto* controller = camera->AddComponent<GarageCameraController>();
    controller->rotationSpeed = 12.0f;
    // The drag controller on the camera gets the pivot's own Rotator, so dragging and turning
    // concern the same object.
    controller->rotator = turning;
    return camera;
}

// What Build needs from the garage screen: the root for tab switching, the selector for the menu
// controller, and the play button, which stays unwired until the level list exists.
struct GarageScreenParts {
    engine::GameObject* root;
    VehicleSelector* selector;
    engine::Button* play;
};

VehicleWeaponSlotsInfo* BuildSlotsPanel(Transform* parent, const GameContent& content) {
    engine::Image* panel = Panel("WeaponSlots", parent, {0.0f, 0.5f}, {24.0f, -150.0f}, {320.0f, 250.0f});
    Label("Title", &panel->transform(), "Weapon mounts", 20.0f, {0.5f, 1.0f}, {0.0f, -6.0f}, {300.0f, 30.0f})
        ->color = kMuted;
    // The rows get an object of their own below the title, and the margin of 40 keeps that strip
    // free. The component sits on this object, apart from the title.
    engine::GameObject* rows = CreateUIObject("Rows", &panel->transform());
    rows->GetComponent<engine::RectTransform>()->Stretch(0.0f, 0.0f, 0.0f, 40.0f);
    auto* slots = rows->AddComponent<VehicleWeaponSlotsInfo>();
    slots->slotRowTemplate = GarageTemplates::SlotRow();
    // A plain pointer: the weapons stay owned by the content.
    slots->Weapons = content.weapons.get();
    return slots;
}

// Has the same build as the slots panel: a title and a separate object for the rows. The default
// values come from the same content field that Build gives to the menu controller, so both start
// from one set of stats.
VehicleStatsInfo* BuildStatRows(Transform* parent, const GameContent& content) {
    engine::Image* panel = Panel("StatsPanel", parent, {1.0f, 0.5f}, {-24.0f, 20.0f}, {320.0f, 420.0f});
    Label("Title", &panel->transform(), "Car with skills", 20.0f, {0.5f, 1.0f}, {0.0f, -6.0f},
          {300.0f, 30.0f})
        ->color = kMuted;
    engine::GameObject* rows = CreateUIObject("Rows", &panel->transform());
    rows->GetComponent<engine::RectTransform>()->Stretch(0.0f, 0.0f, 0.0f, 40.0f);
    auto* stats = rows->AddComponent<VehicleStatsInfo>();
    stats->statRowTemplate = GarageTemplates::StatRow();
    stats->DefaultValuesStatItem = content.defaultVehicleStats;
    return stats;
}

GarageScreenParts BuildGarageScreen(Transform* canvas, const GameContent& content,
                                    GarageCameraController* cameraController) {
    engine::GameObject* screen = Screen("GarageScreen", canvas);
    Transform* s = &screen->transform();
    // Drags over the empty middle turn the stand.
    engine::Image* drag = SceneWidgets::FullScreenImage("DragArea", s, Color::clear());
    // The area is transparent but still takes touches. As the first child of the screen it lies
    // under all that follows, so buttons and panels get their touches before it does.
    drag->raycastTarget = true;
    drag->gameObject()->AddComponent<GarageDragArea>()->cameraController = cameraController;

    // The selector lives in the world and not under the screen, so switching the garage screen off
    // for another tab does not switch the selector off.
    engine::GameObject* selectorObject = engine::World::Current().CreateGameObject("VehicleSelector");
    auto* selector = selectorObject->AddComponent<VehicleSelector>();
    selector->VehicleContainer = &content.vehicles;
    selector->Weapons = content.weapons.get();
    selector->Levels = &content.levels;
    selector->Templates = &content.templates;

    engine::Image* info = Panel("VehicleInfo", s, {0.0f, 0.5f}, {24.0f, 130.0f}, {320.0f, 300.0f});
    Transform* i = &info->transform();
    // The texts of this panel are created empty and given to the selector, which holds the content
    // they describe.
    selector->vehicleNameDisplay =
        Label("Name", i, "", 30.0f, {0.5f, 1.0f}, {0.0f, -8.0f}, {300.0f, 40.0f}, engine::TextAlign::Center);
    selector->vehicleNameDisplay->bold = true;
    selector->vehicleNameDisplay->color = kAccent;
    selector->vehicleStatsDisplay =
        Label("Stats", i, "", 20.0f, {0.5f, 1.0f}, {0.0f, -54.0f}, {290.0f, 140.0f});
    selector->vehicleStatsDisplay->verticalAlignment = engine::TextVerticalAlign::Top;
    engine::Image* weapon =
        Panel("StarterWeapon", i, {0.5f, 0.0f}, {0.0f, 12.0f}, {296.0f, 84.0f}, {0.14f, 0.15f, 0.18f, 1.0f});
    Transform* w = &weapon->transform();
    selector->vehicleStarterWeaponIcon =
        Label("Icon", w, "", 30.0f, {0.0f, 0.5f}, {10.0f, 0.0f}, {70.0f, 60.0f}, engine::TextAlign::Center);
    selector->vehicleStarterWeaponIcon->bold = true;
    selector->vehicleStarterWeaponIcon->color = kMoney;
    selector->vehicleStarterWeaponName =
        Label("Name", w, "", 22.0f, {0.0f, 0.5f}, {88.0f, 14.0f}, {200.0f, 30.0f});
    selector->vehicleStarterWeaponSlotDisplay =
        Label("Slot", w, "", 18.0f, {0.0f, 0.5f}, {88.0f, -16.0f}, {200.0f, 26.0f});
    selector->vehicleStarterWeaponSlotDisplay->color = kMuted;
    selector->vehicleWeaponSlotsInfo = BuildSlotsPanel(s, content);

    // The locked notice and the buy button stand at the same place, 190 above the bottom centre,
    // so only one of them can be shown without overlap. The selector gets both.
    engine::Image* locked =
        Panel("Locked", s, {0.5f, 0.0f}, {0.0f, 190.0f}, {420.0f, 80.0f}, {0.25f, 0.05f, 0.05f, 0.85f});
    Label("Title", &locked->transform(), "LOCKED", 24.0f, {0.5f, 1.0f}, {0.0f, -4.0f}, {400.0f, 34.0f},
          engine::TextAlign::Center)
        ->bold = true;
    selector->vehicleUnlockConditionDisplay =
        Label("UnlockCondition", &locked->transform(), "", 22.0f, {0.5f, 0.0f}, {0.0f, 6.0f}, {400.0f, 34.0f},
              engine::TextAlign::Center);
    selector->lockedDisplay = locked->gameObject();

    engine::Button* buy = Button("BuyButton", s, "", {0.5f, 0.0f}, {0.0f, 190.0f}, {220.0f, 60.0f});
    auto* buyButton = buy->gameObject()->AddComponent<BuyButton>();
    buyButton->uiButton = buy;
    // The price is written on the button's own label. This relies on CreateButton naming that
    // child Text; a different name there would break the lookup, here and in the skill popup.
    buyButton->priceDisplay = buy->transform().Find("Text")->gameObject()->GetComponent<engine::Text>();
    selector->buyButton = buyButton;

    engine::Button* previous = Button("Previous", s, "<", {0.5f, 0.5f}, {-260.0f, 20.0f}, {70.0f, 90.0f});
    // The argument is a signed step: -1 for the left arrow and 1 for the right one.
    previous->onClick.Add(selector, previous, [selector] { selector->ChangeVehicle(-1); });
    engine::Button* next = Button("Next", s, ">", {0.5f, 0.5f}, {260.0f, 20.0f}, {70.0f, 90.0f});
    next->onClick.Add(selector, next, [selector] { selector->ChangeVehicle(1); });
    engine::Button* play = Button("PlayButton", s, "PLAY", {0.5f, 0.0f}, {0.0f, 100.0f}, {280.0f, 76.0f});

    VehicleStatsInfo* stats = BuildStatRows(s, content);
    // The vehicle passed along is ignored on purpose: the panel shows the garage's stat
    // controller, which is looked up at each change. If there is no garage controller at that
    // moment, the rows keep what they showed.
    selector->OnVehicleChanged.Add(stats, stats, [stats](const Vehicle&) {
        if (GarageMenuController* garage = GarageMenuController::Instance())
            stats->ShowVehicleStats(garage->StatController());
    });
    return {screen, selector, play};
}

// Elbow connector between two nodes' centres, drawn under them: down, across, down.
void Connect(Transform* parent, Vector2 from, Vector2 to, Color color) {
    // The bend lies halfway between the two heights. From (0, 100) to (80, 0) it is at y 50,
    // giving the pieces (0, 100) to (0, 50), then (0, 50) to (80, 50), then (80, 50) to (80, 0).
    const float midY = (from.y + to.y) * 0.5f;
    auto segment = [&](Vector2 a, Vector2 b) {
        engine::Image* line = CreatePanel("Link", parent, color);
        // Links take no touches, so a press on one reaches the backdrop, whose button closes the
        // open popup.
        line->raycastTarget = false;
        // Each piece runs along one axis, so the added 6 is its thickness across and 3 units of
        // overlap at either end, which closes the corners. The level piece from (0, 50) to (80,
        // 50) becomes 86 by 6 around (40, 50). With equal x values it shrinks to a 6 by 6 square
        // hidden in the line.
        Place(*line, {0.5f, 0.5f}, {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f},
              {std::fabs(a.x - b.x) + 6.0f, std::fabs(a.y - b.y) + 6.0f})
            .pivot = {0.5f, 0.5f};
    };
    segment(from, {from.x, midY});
    segment({from.x, midY}, {to.x, midY});
    segment({to.x, midY}, to);
}

// Makes the frame shared by the buy and the info popup. The two labels go back through the
// reference parameters, so the caller can store them under different fields; the height is the
// only measure that differs.
engine::GameObject* Popup(const char* name, Transform* node, engine::Text*& title, engine::Text*& description,
                          float height) {
    engine::Image* popup =
        Panel(name, node, {0.5f, 0.0f}, {0.0f, -8.0f}, {300.0f, height}, {0.12f, 0.13f, 0.16f, 1.0f});
    // Anchored to the node's bottom edge but pivoted at its own top, the popup hangs 8 units below
    // the card and grows downwards with its height.
    popup->GetComponent<engine::RectTransform>()->pivot = {0.5f, 1.0f};
    popup->raycastTarget = true;
    // As a plain child the popup would be covered by cards built after its own. A nested canvas
    // with its own order lifts it over them.
    auto* layer = popup->gameObject()->AddComponent<engine::Canvas>();
    layer->overrideSorting = true;
    layer->sortOrder = 5;
    title = Label("Name", &popup->transform(), "", 22.0f, {0.5f, 1.0f}, {0.0f, -6.0f}, {280.0f, 30.0f},
                  engine::TextAlign::Center);
    title->bold = true;
    description = Label("Description", &popup->transform(), "", 20.0f, {0.5f, 1.0f}, {0.0f, -40.0f},
                        {280.0f, 50.0f}, engine::TextAlign::Center);
    return popup->gameObject();
}

// Builds one card: its face, one bar per level and the two popups, all joined by the SkillUI on
// the card. The skill itself stays owned by the content.
void BuildSkillNode(Transform* tree, SkillTreeContent::Node& entry, const engine::SoundBank* sounds) {
    SkillStatData* skill = entry.skill.get();
    engine::Image* body = Panel("Skill", tree, {0.5f, 0.5f}, entry.position * kTreeScale, {170.0f, 96.0f},
                                {0.15f, 0.16f, 0.2f, 1.0f});
    body->GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
    // Every card is created under one fixed name and then takes the skill's id, so the nodes can
    // be told apart in the tree.
    body->gameObject()->SetName(skill->Id());
    Transform* n = &body->transform();
    auto* ui = body->gameObject()->AddComponent<SkillUI>();
    ui->skill = skill;
    // Without a sound bank the two clip fields keep their defaults.
    if (sounds) {
        ui->boughtSound = sounds->Clip(GameAudio::kUpgradeSound);
        ui->refusedSound = sounds->Clip(GameAudio::kNotEnoughMoneySound);
    }
    // The button sits on the card's body, so the whole face opens the details and not just a part
    // of it.
    auto* details = body->gameObject()->AddComponent<engine::Button>();
    details->colors.normalColor = {1.0f, 1.0f, 1.0f, 1.0f};
    ui->showDetailsButton = details;
    ui->icon = Label("Icon", n, "", 16.0f, {0.0f, 1.0f}, {8.0f, -6.0f}, {154.0f, 22.0f});
    ui->icon->color = kMoney;
    // Room for a name on two lines between the icon word and the level bars.
    Label("Title", n, skill->displayName, 18.0f, {0.5f, 1.0f}, {0.0f, -27.0f}, {160.0f, 44.0f},
          engine::TextAlign::Center)
        ->bold = true;
    ui->levelDisplay =
        Label("Level", n, "", 16.0f, {1.0f, 1.0f}, {-8.0f, -6.0f}, {60.0f, 22.0f}, engine::TextAlign::Right);
    // One bar per level, each filling from its own level to the next.
    const int levels = skill->MaxLevel();
    // The bars share 150 units. With three levels each gets 50, so they start at 10, 60 and 110
    // and are 46 wide, leaving gaps of 4. The lower limit of 1 avoids a division by zero for a
    // skill without levels, which then gets no bars at all.
    const float width = 150.0f / static_cast<float>(std::max(levels, 1));
    for (int level = 0; level < levels; ++level) {
        // The bars are not stored in a field of the SkillUI here, so their parent, name and order
        // of creation are what identifies them. Keep the order rising with the level.
        engine::Slider* bar = SceneWidgets::CreateBar("LevelBar", n);
        Place(*bar, {0.0f, 0.0f}, {10.0f + width * static_cast<float>(level), 10.0f}, {width - 4.0f, 14.0f});
        // The range comes before the value, so the value is set against the bar's own limits. It
        // equals the minimum, so every bar starts empty: the third one covers 2 to 3 and begins at
        // 2.
        bar->SetMinValue(static_cast<float>(level));
        bar->SetMaxValue(static_cast<float>(level + 1));
        bar->SetValue(static_cast<float>(level));
    }
    engine::Text* buyName = nullptr;
    engine::Text* buyDescription = nullptr;
    // The height of 160 is the 96 of the info popup plus 64 for the price button, which is 48 high
    // and stands 12 above the lower edge.
    engine::GameObject* buyPopup = Popup("BuyPopup", n, buyName, buyDescription, 160.0f);
    ui->descriptionBuyPopup = buyPopup;
    ui->nameBuyDisplay = buyName;
    ui->descriptionBuyDisplay = buyDescription;
    engine::Button* price =
        Button("BuyButton", &buyPopup->transform(), "", {0.5f, 0.0f}, {0.0f, 12.0f}, {200.0f, 48.0f});
    auto* buy = price->gameObject()->AddComponent<BuyButton>();
    buy->uiButton = price;
    buy->priceDisplay = price->transform().Find("Text")->gameObject()->GetComponent<engine::Text>();
    // Replaces the default colours with a near-black for an enabled price and a red for a disabled
    // one.
    buy->enabledColor = {0.1f, 0.1f, 0.12f, 1.0f};
    buy->disabledColor = {0.7f, 0.15f, 0.1f, 1.0f};
    ui->buyButton = buy;
    engine::Text* infoName = nullptr;
    engine::Text* infoDescription = nullptr;
    ui->descriptionPopup = Popup("InfoPopup", n, infoName, infoDescription, 96.0f);
    ui->nameDisplay = infoName;
    ui->descriptionDisplay = infoDescription;
}

// Builds the tree in layers: the backdrop first, then the links, then the cards. The cards need a
// second pass over the nodes, because a link drawn after a card would cross its face.
engine::GameObject* BuildSkillScreen(Transform* canvas, const GameContent& content) {
    engine::GameObject* screen = Screen("SkillScreen", canvas);
    auto* tree = screen->AddComponent<SkillTree>();
    engine::Image* backdrop =
        SceneWidgets::FullScreenImage("Backdrop", &screen->transform(), {0.05f, 0.06f, 0.08f, 1.0f});
    backdrop->raycastTarget = true;
    // The whole backdrop is a button, so a press beside the cards closes the popup that is open.
    auto* close = backdrop->gameObject()->AddComponent<engine::Button>();
    close->onClick.Add(tree, &SkillTree::CloseCurrentlyOpenedSkillUIDescriptionPopup);
    Label("Title", &screen->transform(), "SKILL TREE", 34.0f, {0.5f, 1.0f}, {0.0f, -70.0f}, {500.0f, 44.0f},
          engine::TextAlign::Center)
        ->bold = true;
    engine::GameObject* nodes = CreateUIObject("Nodes", &screen->transform());
    // The holder has no size of its own. Node positions are therefore offsets from one point, 10
    // units below the middle of the screen.
    Place(*nodes->GetComponent<engine::RectTransform>(), {0.5f, 0.5f}, {0.0f, -10.0f}, {0.0f, 0.0f});
    // Content without skills gives a valid screen with just its backdrop and title.
    if (!content.skills) return screen;
    // For each requirement the node holding the required skill is found by comparing skill
    // pointers, not ids. A required skill that has no node in the tree gets no link. Both ends are
    // scaled like the cards: an authored place of (100, 200) lands at (85, 170), while the card
    // keeps its size.
    for (SkillTreeContent::Node& node : content.skills->nodes)
        for (const SkillLevelRequirement& requirement : node.skill->RequiredSkills())
            for (const SkillTreeContent::Node& other : content.skills->nodes)
                if (other.skill.get() == requirement.RequiredSkill())
                    Connect(&nodes->transform(), other.position * kTreeScale, node.position * kTreeScale,
                            {0.35f, 0.37f, 0.42f, 1.0f});
    for (SkillTreeContent::Node& node : content.skills->nodes)
        BuildSkillNode(&nodes->transform(), node, content.sounds.get());
    return screen;
}

// Where the map lies in the world: far from the stand, so neither camera sees the other's scene.
constexpr engine::Vector3 kMapCentre{1000.0f, 0.0f, 0.0f};

// The place is local to the parent, so map parts are given in map coordinates and move along with
// the map's root.
engine::GameObject* Shape(const char* name, Transform* parent, engine::Vector3 at) {
    engine::GameObject* object = engine::World::Current().CreateGameObject(name, parent);
    object->transform().SetLocalPosition(at);
    return object;
}

engine::CircleRenderer* Disc(const char* name, Transform* parent, engine::Vector3 at, float radius,
                             Color color) {
    auto* disc = Shape(name, parent, at)->AddComponent<engine::CircleRenderer>();
    disc->radius = radius;
    disc->color = color;
    return disc;
}

// The marker's labels and buttons, pinned to it and seen through the map's camera.
engine::Canvas* MarkerCanvas(const Level& level, Transform* marker) {
    // CreateCanvas is given no parent, so the canvas is attached to the marker afterwards. Its
    // order of -1 keeps it below canvases of order 0 and above.
    engine::GameObject* object =
        engine::DefaultControls::CreateCanvas("MapLevel" + std::to_string(level.Id), -1);
    object->transform().SetParent(marker, false);
    auto* canvas = object->GetComponent<engine::Canvas>();
    canvas->renderMode = engine::Canvas::RenderMode::WorldSpace;
    object->GetComponent<engine::RectTransform>()->sizeDelta = {120.0f, 120.0f};
    return canvas;
}

// Fills the marker's fields with the widgets it works with. The number needs no field, since it
// never changes after being written here.
void BuildMarkerWidgets(MapLevelButton& marker, Transform* ui, const Level& level) {
    engine::Image* tap = CreatePanel("Button", ui, Color::clear());
    tap->shape = engine::Image::Shape::Circle;
    // A margin of 14 on each side of the 120 unit canvas leaves a touch circle 92 across.
    tap->GetComponent<engine::RectTransform>()->Stretch(14.0f, 14.0f, 14.0f, 14.0f);
    marker.levelButton = tap->gameObject()->AddComponent<engine::Button>();
    // Ids count from 0 and the player's numbers from 1: level id 0 reads "1", while its objects
    // are named Level0 and MapLevel0.
    Label("Number", ui, std::to_string(level.Id + 1), 34.0f, {0.5f, 0.5f}, {0.0f, 0.0f}, {80.0f, 50.0f},
          engine::TextAlign::Center)
        ->bold = true;
    marker.levelName = Label("LevelName", ui, "", 20.0f, {0.5f, 0.0f}, {0.0f, -18.0f}, {260.0f, 28.0f},
                             engine::TextAlign::Center);
    engine::Image* menu =
        Panel("LevelMenu", ui, {0.5f, 1.0f}, {0.0f, 6.0f}, {230.0f, 84.0f}, {0.1f, 0.1f, 0.12f, 0.95f});
    // Anchored to the canvas's top with its pivot at the bottom, the menu opens upwards, 6 units
    // above the marker.
    menu->GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.0f};
    // The marker canvases all have order -1, so a nested canvas of order 5 keeps an open menu over
    // the numbers and names of neighbouring markers.
    auto* menuLayer = menu->gameObject()->AddComponent<engine::Canvas>();
    menuLayer->overrideSorting = true;
    menuLayer->sortOrder = 5;
    marker.startButton =
        Button("StartButton", &menu->transform(), "START", {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 60.0f});
    marker.levelMenu = menu->gameObject();
}

void BuildMarker(Transform* map, const Level& level, engine::Vector2 spot) {
    engine::GameObject* object = Shape("Level", map, {spot.x, spot.y, 0.0f});
    object->SetName("Level" + std::to_string(level.Id));
    Transform* t = &object->transform();
    auto* marker = object->AddComponent<MapLevelButton>();
    // Points at the element in the content's list; no copy is made.
    marker->level = &level;
    // Three discs are stacked towards the camera as they get smaller, so each larger one shows as
    // a ring: 2.8 - 2.35 = 0.45 for the current level and 2.35 - 2.0 = 0.35 for the selected one.
    // Equal or reversed depths would let a larger disc cover the body.
    marker->currentLevelMarker =
        Disc("CurrentLevelMarker", t, {0.0f, 0.0f, -0.1f}, 2.8f, kAccent)->gameObject();
    marker->selectedLevelMarker =
        Disc("SelectedLevelMarker", t, {0.0f, 0.0f, -0.2f}, 2.35f, Color::white())->gameObject();
    // The body starts in the marker's locked colour.
    marker->meshRenderer = Disc("Body", t, {0.0f, 0.0f, -0.3f}, 2.0f, marker->lockedMaterial);
    engine::Canvas* canvas = MarkerCanvas(level, t);
    marker->canvas = canvas;
    BuildMarkerWidgets(*marker, &canvas->transform(), level);
}

// The levels as markers along a road across the wasteland, seen at a slant by the map's camera;
// the first level lies nearest.
engine::GameObject* BuildMap(const GameContent& content) {
    engine::World& world = engine::World::Current();
    engine::GameObject* root = world.CreateGameObject("LevelMap");
    root->transform().SetPosition(kMapCentre);
    Transform* map = &root->transform();
    auto* levelMap = root->AddComponent<LevelMap>();
    // Placed 24 below and 30 in front of the map's centre and tilted by 38 degrees, the camera
    // looks back at the middle: over a depth of 30 the line of sight rises about 23.4, meeting the
    // map's plane near y = -0.6. Changing the place or the angle alone shifts the view off the
    // markers.
    engine::GameObject* eye = Shape("MapCamera", map, {0.0f, -24.0f, -30.0f});
    eye->transform().SetLocalRotation(engine::Quaternion::Euler(-38.0f, 0.0f, 0.0f));
    levelMap->mapCamera = eye->AddComponent<engine::Camera>();

    // Shapes are drawn far ones first, by where their objects stand: the ground and the road hang
    // from the far edge, so everything on them comes later.
    constexpr float farEdge = 44.0f;
    auto* ground = Shape("Ground", map, {0.0f, farEdge, 1.0f})->AddComponent<engine::RectangleRenderer>();
    ground->size = {110.0f, 80.0f};
    // The pivot on the upper edge lets the ground hang from y = 44 down to 44 - 80 = -36, past
    // both ends of the road.
    ground->pivot = {0.5f, 1.0f};
    ground->color = {0.36f, 0.29f, 0.19f, 1.0f};
    // The third number of each rock is its radius, not a depth. All rocks are placed at z 0.8,
    // between the ground at 1.0 and the road at 0.6.
    const engine::Vector3 rocks[] = {{-20.0f, 9.0f, 1.5f}, {-6.0f, -8.0f, 1.0f},  {9.0f, 12.0f, 2.0f},
                                     {22.0f, -4.0f, 1.2f}, {-15.0f, -3.0f, 0.8f}, {3.0f, 18.0f, 1.6f}};
    for (const engine::Vector3& rock : rocks)
        Disc("Rock", map, {rock.x, rock.y, 0.8f}, rock.z, {0.25f, 0.2f, 0.14f, 1.0f});
    const std::size_t count = content.levels.size();
    auto* road = Shape("Road", map, {0.0f, farEdge, 0.6f})->AddComponent<engine::LineRenderer>();
    road->width = 1.4f;
    road->color = {0.5f, 0.42f, 0.3f, 1.0f};
    std::vector<Vector2> spots;
    for (std::size_t i = 0; i < count; ++i) {
        // Runs from 0 at the first level to 1 at the last. A single level would divide zero by
        // zero, so it takes the middle, 0.5. With no levels the loop does not run, and the road
        // stays without points.
        const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.5f;
        // The markers climb from left to right, and odd indexes are raised by 5 to make the road
        // zigzag. With five levels, index 1 has t = 0.25 and lies at (-12, -3.5), and index 4 lies
        // at (24, 2). A single level lies at (0, -5).
        spots.push_back({-24.0f + 48.0f * t, -12.0f + 14.0f * t + (i % 2 == 0 ? 0.0f : 5.0f)});
    }
    // Road points are local to the road's object, which stands at farEdge, so that offset is taken
    // off again: a marker at y = -12 gives the point -56, and 44 - 56 is -12.
    for (Vector2 spot : spots)
        road->points.push_back(spot - Vector2{0.0f, farEdge});
    for (std::size_t i = 0; i < count; ++i)
        BuildMarker(map, content.levels[i], spots[i]);

    engine::GameObject* title = engine::DefaultControls::CreateCanvas("Map");
    // The title's canvas hangs under the map's root, so it appears and disappears with the map and
    // not with the garage's main canvas.
    title->transform().SetParent(map, false);
    Label("Title", &title->transform(), "WASTELAND MAP", 34.0f, {0.5f, 1.0f}, {0.0f, -70.0f}, {500.0f, 44.0f},
          engine::TextAlign::Center)
        ->bold = true;
    return root;
}

// Builds the dialog in which a level is chosen. The LevelSelection sits on the outer root, and the
// dark panel with the box is a child of it.
LevelSelection* BuildLevelList(Transform* canvas, const GameContent& content) {
    engine::GameObject* root = CreateUIObject("LevelSelection", canvas);
    root->GetComponent<engine::RectTransform>()->Stretch();
    auto* selection = root->AddComponent<LevelSelection>();
    engine::Image* panel =
        SceneWidgets::FullScreenImage("Panel", &root->transform(), {0.0f, 0.0f, 0.0f, 0.75f});
    // The dark panel takes the touches beside the box, so the garage cannot be used while the list
    // is open.
    panel->raycastTarget = true;
    engine::Image* box = Panel("Box", &panel->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {480.0f, 480.0f});
    box->GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
    Label("Title", &box->transform(), "Choose a level", 28.0f, {0.5f, 1.0f}, {0.0f, -10.0f}, {440.0f, 40.0f},
          engine::TextAlign::Center)
        ->bold = true;
    engine::GameObject* holder = CreateUIObject("Levels", &box->transform());
    // The margins of 70 and 60 keep the level buttons away from the Close button and the title.
    holder->GetComponent<engine::RectTransform>()->Stretch(0.0f, 70.0f, 0.0f, 60.0f);
    engine::Button* close =
        Button("Close", &box->transform(), "Close", {0.5f, 0.0f}, {0.0f, 12.0f}, {160.0f, 48.0f});
    close->clickSound = engine::ClickSound::Back;
    close->onClick.Add(selection, close, [selection] { selection->ShowLevelSelection(false); });
    selection->ButtonHolder = holder;
    selection->LevelButtonPrefab = GarageTemplates::LevelButton();
    // The list holds pointers to the content's levels in content order, so adding to or sorting
    // that container later would invalidate or change the entries.
    for (const Level& level : content.levels)
        selection->Levels.push_back(&level);
    return selection;
}

// Gems for a video, then a wait counted on the network's clock.
engine::GameObject* BuildShopScreen(Transform* canvas, const ShopContent& content) {
    engine::GameObject* screen = Screen("ShopScreen", canvas);
    SceneWidgets::FullScreenImage("Backdrop", &screen->transform(), {0.05f, 0.06f, 0.08f, 1.0f});
    Label("Title", &screen->transform(), "SHOP", 34.0f, {0.5f, 1.0f}, {0.0f, -70.0f}, {500.0f, 44.0f},
          engine::TextAlign::Center)
        ->bold = true;
    engine::Image* offer =
        Panel("GemsOffer", &screen->transform(), {0.5f, 0.5f}, {0.0f, 10.0f}, {440.0f, 330.0f});
    offer->GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
    Transform* o = &offer->transform();
    // The amount on the offer and the reward given to the Shop below come from the same field, so
    // what is promised and what is set as the reward stay equal.
    engine::Text* gems = Label("Gems", o, "+" + std::to_string(content.gemsVideo.gems) + " <>", 54.0f,
                               {0.5f, 1.0f}, {0.0f, -24.0f}, {400.0f, 70.0f}, engine::TextAlign::Center);
    gems->bold = true;
    gems->color = kGems;
    Label("Text", o, "Watch a video to get gems", 22.0f, {0.5f, 1.0f}, {0.0f, -100.0f}, {400.0f, 34.0f},
          engine::TextAlign::Center)
        ->color = kMuted;
    engine::Button* watch =
        Button("WatchVideo", o, "Watch video", {0.5f, 0.0f}, {0.0f, 96.0f}, {260.0f, 70.0f});
    auto* video = watch->gameObject()->AddComponent<Nimbo::NimboRewardedVideoButton>();
    video->rewardedVideoAdUnitName = content.gemsVideo.placement;
    // The placement and the length of the lock come from the content too, so the offer can be
    // changed there without touching this layout.
    video->timeLockMinutes = content.gemsVideo.lockMinutes;
    video->lockTimeDisplay = Label("LockTime", o, "", 26.0f, {0.5f, 0.0f}, {0.0f, 48.0f}, {400.0f, 36.0f},
                                   engine::TextAlign::Center);
    video->lockTimeDisplay->color = kAccent;
    engine::Text* offline = Label("NoConnection", o, "No connection to the time server", 20.0f, {0.5f, 0.0f},
                                  {0.0f, 14.0f}, {420.0f, 30.0f}, engine::TextAlign::Center);
    offline->color = {1.0f, 0.45f, 0.35f, 1.0f};
    // The component gets the message's game object and not its text, since the wording is fixed
    // here.
    video->lockedInfo = offline->gameObject();
    auto* shop = screen->AddComponent<Shop>();
    shop->shopGemsRewardedVideoButton = video;
    shop->gemsRewardQuantity = content.gemsVideo.gems;
    return screen;
}

// Builds the two balances and stores their labels in the controller. The currency signs are
// separate labels, so an update of the number leaves them alone. Both numbers read 0 until they
// are first written.
void BuildCurrencies(Transform* canvas, GarageMenuController& garage) {
    engine::Image* money = Panel("Money", canvas, {0.0f, 1.0f}, {24.0f, -14.0f}, {220.0f, 48.0f});
    Label("Label", &money->transform(), "$", 28.0f, {0.0f, 0.5f}, {12.0f, 0.0f}, {30.0f, 40.0f})->color =
        kMoney;
    garage.moneyDisplay = Label("MoneyDisplay", &money->transform(), "0", 28.0f, {1.0f, 0.5f}, {-14.0f, 0.0f},
                                {170.0f, 40.0f}, engine::TextAlign::Right);
    garage.moneyDisplay->color = kMoney;
    // The gems panel starts at 260, which is the money panel's 24 + 220 and a gap of 16; a wider
    // money panel must move it along.
    engine::Image* gems = Panel("Gems", canvas, {0.0f, 1.0f}, {260.0f, -14.0f}, {180.0f, 48.0f});
    Label("Label", &gems->transform(), "<>", 24.0f, {0.0f, 0.5f}, {12.0f, 0.0f}, {40.0f, 40.0f})->color =
        kGems;
    garage.gemsDisplay = Label("GemsDisplay", &gems->transform(), "0", 28.0f, {1.0f, 0.5f}, {-14.0f, 0.0f},
                               {120.0f, 40.0f}, engine::TextAlign::Right);
    garage.gemsDisplay->color = kGems;
}

std::shared_ptr<const engine::AnimatorController> TabAnimation() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->parameters.push_back(
        {NimboBottomMenu::SelectParameter, engine::AnimatorParameterType::Bool, 0.0f});
    engine::AnimatorLayer layer;
    layer.name = "Base";
    engine::AnimatorState idle;
    idle.name = "Idle";
    idle.length = 0.15f;
    idle.clip.scale.keys = {{0.0f, {1.0f, 1.0f, 1.0f}}};
    idle.clip.alpha.keys = {{0.0f, 0.55f}};
    engine::AnimatorState selected;
    selected.name = "Selected";
    selected.length = 0.15f;
    selected.clip.scale.keys = {{0.0f, {1.0f, 1.0f, 1.0f}}, {1.0f, {1.12f, 1.12f, 1.0f}}};
    selected.clip.alpha.keys = {{0.0f, 1.0f}};
    // Transitions name their target as text, so these strings must match the state names above.
    // The two conditions are opposites of the same Bool, so a tab leaves a state as soon as the
    // value no longer fits it.
    idle.transitions.push_back(
        {"Selected", {{NimboBottomMenu::SelectParameter, engine::AnimatorConditionMode::If, 0.0f}}, {}});
    selected.transitions.push_back(
        {"Idle", {{NimboBottomMenu::SelectParameter, engine::AnimatorConditionMode::IfNot, 0.0f}}, {}});
    // The states are copied into the layer here, and the layer into the controller on the next
    // line. Transitions added to the local states after this point would be lost.
    layer.states = {idle, selected};
    controller->layers.push_back(layer);
    return controller;
}

NimboBottomMenu* BuildBottomMenu(Transform* canvas) {
    engine::Image* bar = Panel("BottomMenu", canvas, {0.5f, 0.0f}, {0.0f, 0.0f}, {760.0f, 84.0f},
                               {0.04f, 0.04f, 0.05f, 0.96f});
    auto* menu = bar->gameObject()->AddComponent<NimboBottomMenu>();
    // One controller serves all four tabs, but each tab gets its own Animator, so their states
    // stay independent.
    const auto animation = TabAnimation();
    // The strings are both the object names and the captions. The menu is not handed the buttons,
    // so their order under the bar is part of the arrangement; the loop bound of 4 must follow any
    // change here.
    const char* tabs[] = {"Shop", "Garage", "Map", "Skill"};
    for (int i = 0; i < 4; ++i) {
        // Tabs step 185 for a width of 170, leaving 15 between them: the offsets are 20, 205, 390
        // and 575.
        engine::Button* tab = Button(tabs[i], &bar->transform(), tabs[i], {0.0f, 0.5f},
                                     {20.0f + 185.0f * static_cast<float>(i), 0.0f}, {170.0f, 60.0f});
        tab->gameObject()->AddComponent<engine::Animator>()->SetController(animation);
    }
    return menu;
}

// The account level over a bar of the experience within it, at the top.
void BuildAccount(Transform* canvas) {
    // What each account level takes; nothing in the game pays account experience yet.
    static constexpr int kThresholds[] = {100, 250, 500, 1000, 2000, 4000};
    engine::Image* panel = Panel("Account", canvas, {0.5f, 1.0f}, {0.0f, -14.0f}, {300.0f, 48.0f});
    auto* account = panel->gameObject()->AddComponent<AccountInfo>();
    // The values are copied into the component's own list, in rising order.
    account->accountLevelThresholds.assign(std::begin(kThresholds), std::end(kThresholds));
    Label("Label", &panel->transform(), "LVL", 18.0f, {0.0f, 0.5f}, {12.0f, 0.0f}, {44.0f, 30.0f})->color =
        kMuted;
    account->levelDisplay = Label("LevelDisplay", &panel->transform(), "0", 26.0f, {0.0f, 0.5f},
                                  {56.0f, 0.0f}, {44.0f, 36.0f}, engine::TextAlign::Center);
    account->levelDisplay->bold = true;
    account->levelDisplay->color = kAccent;
    account->accountXpSlider = SceneWidgets::CreateBar("AccountXpBar", &panel->transform());
    Place(*account->accountXpSlider, {0.0f, 0.5f}, {110.0f, 0.0f}, {176.0f, 16.0f});
}

// The settings and the stats panel, opened from the top right corner. Both buttons come
// first, so either panel open lies over them.
void BuildSettings(Transform* canvas, const GameContent& content) {
    // The offset of -220 is the settings button's 24 + 180 and a gap of 16, so widening that
    // button means moving this one.
    engine::Button* stats =
        Button("StatsButton", canvas, "Stats", {1.0f, 1.0f}, {-220.0f, -14.0f}, {140.0f, 48.0f});
    engine::Button* settings =
        Button("SettingsButton", canvas, "Settings", {1.0f, 1.0f}, {-24.0f, -14.0f}, {180.0f, 48.0f});
    // Each screen is built on the same line that ties it to its button, after both buttons exist.
    // The settings come second, so they lie over the stats.
    StatsScreen::OpenWith(*stats, *StatsScreen::Build(canvas, content));
    SettingsScreen::OpenWith(*settings, *SettingsScreen::Build(canvas));
}

} // namespace

void GarageScene::Build(const GameContent& content) {
    engine::World& world = engine::World::Current();
    // First, so its setup (vehicle 1 for everyone) runs before the stand shows a car.
    FirstLaunch::Build(content.sounds ? SceneMusic::Build(content.sounds->Clip(GameAudio::kGarageMusic))
                                      : nullptr);
    world.CreateGameObject("GameStateManager")->AddComponent<NimboGameStateManager>();
    // The camera object serves twice: the menu controller keeps it, and its drag controller goes
    // to the garage screen's drag area.
    engine::GameObject* camera = BuildStand(world);

    engine::GameObject* canvasObject = engine::DefaultControls::CreateCanvas(Name);
    Transform* canvas = &canvasObject->transform();
    // The controller first, so it listens to the tab bar when the bar applies its first tab.
    auto* garage = world.CreateGameObject("GarageMenuController")->AddComponent<GarageMenuController>();
    garage->defaultPlayerStats = content.defaultVehicleStats;
    garage->garageCamera = camera;
    GarageScreenParts stand =
        BuildGarageScreen(canvas, content, camera->GetComponent<GarageCameraController>());
    // The controller gets the root of each tab's screen, so these four fields must be filled
    // before a tab change can switch them.
    garage->garageCanvas = stand.root;
    garage->VehicleSelector = stand.selector;
    garage->skillTreeCanvas = BuildSkillScreen(canvas, content);
    garage->mapScene = BuildMap(content);
    garage->shopCanvas = BuildShopScreen(canvas, content.shop);
    // The bars belong to the canvas and not to a screen, so they stay through every tab. They come
    // after the screens because the opaque backdrops of the shop and the skill tree would
    // otherwise cover them.
    BuildCurrencies(canvas, *garage);
    garage->bottomMenu = BuildBottomMenu(canvas);
    BuildAccount(canvas);
    BuildSettings(canvas, content);
    // The level list over the garage's bars and corner buttons: none takes a touch while it is open.
    LevelSelection* levels = BuildLevelList(canvas, content);
    // Play can only be wired now, because the level list it opens has to be built after the bars.
    stand.play->onClick.Add(levels, stand.play, [levels] { levels->ShowLevelSelection(true); });
    // Added after everything else on the canvas, so the loading screen lies over all of it.
    SceneWidgets::BuildLoadingScreen(canvas);
    // The screens as the first tab shows them; the others wake when their tab opens.
    for (engine::GameObject* screen :
         {garage->skillTreeCanvas.Get(), garage->mapScene.Get(), garage->shopCanvas.Get()})
        screen->SetActive(false);
}

} // namespace game
