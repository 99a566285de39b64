/*
 * Assembles the scene of a run in code, with Build as the entry point. It sets up collision rules,
 * the camera and the level generator, then fills one canvas with the HUD, touch input, choice
 * screens, pause menu and end screens, and lastly creates the enemy spawner and wires the parts
 * into the GameController. The helpers each make one group of objects; BuildHud hands its widgets
 * back in a Hud because their users are wired later. Canvas children are drawn in the order they
 * are added, so moving a call can change what covers what.
 */
#include "game/scenes/InGameScene.h"
#include "game/scenes/ChoiceScreens.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/content/EnemyTemplates.h"
#include "game/content/GameContent.h"
#include "game/content/InterfaceTemplates.h"
#include "game/content/PickupTemplates.h"
#include "game/content/RejoinBattleEffectTemplate.h"
#include "game/content/WeaponTemplates.h"
#include "game/core/Cheat.h"
#include "game/core/GameAudio.h"
#include "game/core/GameController.h"
#include "game/core/GameLayers.h"
#include "game/core/LevelBanner.h"
#include "game/core/NimboGameStateManager.h"
#include "game/core/NimboLoadingScreen.h"
#include "game/core/NimboPauseMenu.h"
#include "game/core/NimboPauseMenuBuilder.h"
#include "game/core/PauseOnFocusLoss.h"
#include "game/effects/LevelMusic.h"
#include "game/enemies/EnemyClearer.h"
#include "game/enemies/EnemySpawner.h"
#include "game/enemies/HordeSounds.h"
#include "game/player/CameraController.h"
#include "game/player/InputController.h"
#include "game/player/Player.h"
#include "game/scenes/RunEndScreens.h"
#include "game/scenes/SceneMusic.h"
#include "game/scenes/SceneWidgets.h"
#include "game/scenes/SettingsScreen.h"
#include "game/scenes/StatsScreen.h"
#include "game/scenes/TutorialPopup.h"
#include "game/services/AutoQualityAdjustment.h"
#include "game/tutorial/TutorialController.h"
#include "game/weapons/DamageNumberProvider.h"
#include "game/weapons/WeaponStats.h"
#include "game/world/LevelGenerator.h"
#include "platform/joystick/Joystick.h"

namespace game {

namespace {

using engine::Color;
using engine::Vector2;

// Used both as the camera's starting position and as the CameraController's offset, so the two
// agree from the start. Change it here rather than at either use.
constexpr engine::Vector3 cameraOffset{0.0f, 0.0f, -60.0f};
using engine::DefaultControls::CreateButton;
using engine::DefaultControls::CreatePanel;
using engine::DefaultControls::CreateSlider;
using engine::DefaultControls::CreateText;
using engine::DefaultControls::CreateUIObject;
using SceneWidgets::CreateBar;
using SceneWidgets::FullScreenImage;
using SceneWidgets::Place;

// Plain pointers to the HUD parts that Build passes on: the timer and kill counter go to the
// spawner, the root to the choice screens and pause menu, the rest to the controller. The struct
// frees nothing.
struct Hud {
    engine::Transform* root;
    engine::Slider* healthBar;
    engine::Text* healthDisplay;
    engine::Text* moneyDisplay;
    engine::Text* timer;
    engine::Text* killCounter;
    engine::GameObject* weaponCooldowns;
};

// A shape of the HUD that takes no touches: backing panels and icons.
engine::Image* HudShape(const char* name, engine::Transform* parent, engine::Image::Shape shape,
                        engine::Color color, engine::Vector2 anchor, engine::Vector2 position,
                        engine::Vector2 size) {
    // The image is returned so that callers can hang smaller shapes under it, as the coin and the
    // skull do.
    engine::Image* image = engine::DefaultControls::CreatePanel(name, parent, color);
    image->shape = shape;
    image->raycastTarget = false;
    Place(*image, anchor, position, size);
    return image;
}

// Dark backing panels under the HUD's texts, a coin by the money and a skull by the kills.
void BuildHudBacking(engine::Transform* hud) {
    using Shape = engine::Image::Shape;
    const engine::Color backing{0.04f, 0.04f, 0.05f, 0.75f};
    // Offsets count from the anchored corner, so negative x and y values move a shape into the
    // screen.
    const engine::Vector2 topRight{1.0f, 1.0f};
    HudShape("TimerPanel", hud, Shape::RoundedRectangle, backing, {0.5f, 1.0f}, {0.0f, -14.0f},
             {168.0f, 48.0f});
    HudShape("MoneyPanel", hud, Shape::RoundedRectangle, backing, topRight, {-16.0f, -16.0f},
             {156.0f, 46.0f});
    engine::Image* coin = HudShape("CoinIcon", hud, Shape::Circle, {1.0f, 0.8f, 0.2f, 1.0f}, topRight,
                                   {-128.0f, -26.0f}, {26.0f, 26.0f});
    // A child of the coin with no offset from its centre, so it stays in the middle wherever the
    // coin is moved.
    HudShape("Inner", &coin->transform(), Shape::Circle, {0.8f, 0.55f, 0.1f, 1.0f}, {0.5f, 0.5f}, {},
             {14.0f, 14.0f});
    HudShape("KillPanel", hud, Shape::RoundedRectangle, backing, topRight, {-92.0f, -66.0f}, {124.0f, 36.0f});
    engine::Image* skull = HudShape("SkullIcon", hud, Shape::Circle, {0.92f, 0.9f, 0.85f, 1.0f}, topRight,
                                    {-186.0f, -70.0f}, {22.0f, 20.0f});
    // The jaw and eyes are placed relative to the skull, so moving the icon takes the whole face
    // along.
    engine::Transform* face = &skull->transform();
    HudShape("Jaw", face, Shape::Rectangle, {0.92f, 0.9f, 0.85f, 1.0f}, {0.5f, 0.0f}, {0.0f, -6.0f},
             {12.0f, 8.0f});
    // The side mirrors the offset: -1 puts one eye at x = -5, and 1 puts the other at x = 5.
    for (float side : {-1.0f, 1.0f})
        HudShape("Eye", face, Shape::Circle, {0.1f, 0.05f, 0.05f, 1.0f}, {0.5f, 0.5f}, {side * 5.0f, -1.0f},
                 {7.0f, 7.0f});
}

// The level's name and "Survive" over the first seconds of the run.
void BuildLevelBanner(const GameContent& content, engine::Transform* canvas) {
    engine::GameObject* root = CreateUIObject("LevelBanner", canvas);
    // Stretched over the canvas, so the centre anchors below refer to the middle of the screen.
    root->GetComponent<engine::RectTransform>()->Stretch();
    auto* banner = root->AddComponent<LevelBanner>();
    // Names are added in the order of content.levels, so an index into one list fits the other.
    for (const Level& level : content.levels)
        banner->levelNames.push_back(level.DisplayName);
    HudShape("Panel", &root->transform(), engine::Image::Shape::RoundedRectangle, {0.04f, 0.04f, 0.05f, 0.6f},
             {0.5f, 0.5f}, {0.0f, 150.0f}, {520.0f, 130.0f});
    // The title starts empty. The banner gets this label and the level names, while the line below
    // it has fixed text and needs no pointer.
    engine::Text* title = CreateText("Title", &root->transform(), "", 52.0f);
    title->alignment = engine::TextAlign::Center;
    Place(*title, {0.5f, 0.5f}, {0.0f, 175.0f}, {520.0f, 64.0f});
    banner->title = title;
    engine::Text* survive = CreateText("Survive", &root->transform(), LevelBanner::SurviveText, 34.0f);
    survive->alignment = engine::TextAlign::Center;
    survive->color = {1.0f, 0.45f, 0.3f, 1.0f};
    Place(*survive, {0.5f, 0.5f}, {0.0f, 120.0f}, {520.0f, 44.0f});
}

Hud BuildHud(engine::Transform* canvas) {
    engine::GameObject* hud = CreateUIObject("HUD", canvas);
    hud->GetComponent<engine::RectTransform>()->Stretch();
    // Value-initialised, so a field that is not filled in below is null rather than garbage.
    Hud h{};
    h.root = &hud->transform();
    // Goes in before the texts, as later siblings are drawn over earlier ones; added last, the
    // panels would cover the figures.
    BuildHudBacking(h.root);
    h.healthBar = CreateBar("HealthBar", &hud->transform());
    Place(*h.healthBar, {0.0f, 1.0f}, {24.0f, -24.0f}, {320.0f, 30.0f});
    // A child of the bar and stretched over it, so the figures stay centred on the bar if its size
    // changes.
    h.healthDisplay = CreateText("HealthDisplay", &h.healthBar->transform(), "0/0", 20.0f);
    h.healthDisplay->alignment = engine::TextAlign::Center;
    h.healthDisplay->GetComponent<engine::RectTransform>()->Stretch();
    h.moneyDisplay = CreateText("MoneyDisplay", &hud->transform(), "00000", 30.0f);
    h.moneyDisplay->alignment = engine::TextAlign::Right;
    h.moneyDisplay->color = {1.0f, 0.85f, 0.3f, 1.0f};
    Place(*h.moneyDisplay, {1.0f, 1.0f}, {-24.0f, -20.0f}, {240.0f, 40.0f});
    h.killCounter = CreateText("KillCounter", &hud->transform(), "00000", 24.0f);
    h.killCounter->alignment = engine::TextAlign::Right;
    h.killCounter->color = {0.85f, 0.35f, 0.3f, 1.0f};
    Place(*h.killCounter, {1.0f, 1.0f}, {-100.0f, -62.0f}, {240.0f, 32.0f});
    h.timer = CreateText("Timer", &hud->transform(), "00:00", 34.0f);
    h.timer->alignment = engine::TextAlign::Center;
    Place(*h.timer, {0.5f, 1.0f}, {0.0f, -16.0f}, {240.0f, 44.0f});
    // The weapons' cooldown tiles line up here, left to right.
    h.weaponCooldowns = CreateUIObject("WeaponCooldowns", &hud->transform());
    // Only an empty container is made here. Build gives it to the controller together with the
    // template for the tiles.
    Place(*h.weaponCooldowns->GetComponent<engine::RectTransform>(), {0.0f, 1.0f}, {24.0f, -70.0f},
          {500.0f, 84.0f});
    return h;
}

// The car's weapons with their damage figures, read while the game is paused.
void BuildWeaponTable(engine::Transform& pausePanel) {
    engine::GameObject* table = CreateUIObject("WeaponTable", &pausePanel);
    // The table's pivot is its top edge and the headings' pivot their bottom edge, both at y =
    // -128. The table therefore covers -348 to -128 and the headings -128 to -98, directly above
    // it. Move both together.
    Place(*table->GetComponent<engine::RectTransform>(), {0.5f, 0.5f}, {0.0f, -128.0f}, {640.0f, 220.0f})
        .pivot = {0.5f, 1.0f};
    auto* stats = table->AddComponent<WeaponStats>();
    stats->Table = table;
    stats->weaponStatPrefab = WeaponStatRowTemplate();
    // The headings are parented to the pause panel and not to the table, which keeps them out of
    // the table's own children.
    engine::GameObject* headings = BuildWeaponStatHeadings(pausePanel);
    Place(*headings->GetComponent<engine::RectTransform>(), {0.5f, 0.5f}, {0.0f, -128.0f}, {640.0f, 30.0f})
        .pivot = {0.5f, 0.0f};
}

// Stores the addresses of the level data, not copies, so the content must outlive the generator
// and its level list must not move its elements. The tile sets and objectives are used without a
// test and must be loaded beforehand.
void BuildLevelGenerator(const GameContent& content) {
    auto* generator =
        engine::World::Current().CreateGameObject("LevelGenerator")->AddComponent<LevelGenerator>();
    for (const auto& level : content.tileSets->levels)
        generator->levelDatas.push_back(&level->data);
    generator->healObjectivePrefab = content.objectives->healPrefab;
    generator->moneyObjectivePrefab = content.objectives->moneyPrefab;
}

// Win, Clear and Money sit at the top, middle and bottom of the panel. Wreck, Arm and Dent follow
// below its bottom edge in steps of 64, which is a button height of 56 plus a gap of 8.
void BuildDebugPanel(engine::Transform* canvas) {
    engine::GameObject* panel = CreateUIObject("Debug", canvas);
    Place(*panel->GetComponent<engine::RectTransform>(), {1.0f, 0.5f}, {-16.0f, 0.0f}, {160.0f, 260.0f});
    auto* cheat = panel->AddComponent<Cheat>();
    engine::Button* win = CreateButton("Win", &panel->transform(), "Win");
    Place(*win, {0.5f, 1.0f}, {0.0f, 0.0f}, {160.0f, 56.0f});
    win->onClick.Add(cheat, &Cheat::Win);
    engine::Button* money = CreateButton("Money", &panel->transform(), "Money");
    Place(*money, {0.5f, 0.0f}, {0.0f, 0.0f}, {160.0f, 56.0f});
    money->onClick.Add(cheat, &Cheat::Money);
    engine::Button* clear = CreateButton("Clear", &panel->transform(), "Clear");
    Place(*clear, {0.5f, 0.5f}, {0.0f, 0.0f}, {160.0f, 56.0f});
    // The clearer is looked up at the click because Build creates it after this panel. Without one
    // the button does nothing.
    clear->onClick.Add([] {
        if (auto* clearer = EnemyClearer::Instance()) clearer->ClearEnemies();
    });
    engine::Button* arm = CreateButton("Arm", &panel->transform(), "Arm");
    Place(*arm, {0.5f, 0.0f}, {0.0f, -128.0f}, {160.0f, 56.0f});
    arm->onClick.Add(cheat, &Cheat::Arm);
    // Wrecks the car on the spot, to try the revive and the lose screen by hand.
    engine::Button* wreck = CreateButton("Wreck", &panel->transform(), "Wreck");
    Place(*wreck, {0.5f, 0.0f}, {0.0f, -64.0f}, {160.0f, 56.0f});
    wreck->onClick.Add([] {
        // Both the car and its health are read at the click, so a car with 37 health left is dealt
        // 37 damage. While there is no car, nothing happens.
        if (Player* car = Player::Instance()) car->TakeDamage(car->CurrentHealth(), false);
    });
    // A dent just deep enough for the repair lesson, to try it by hand.
    engine::Button* dent = CreateButton("Dent", &panel->transform(), "Dent");
    Place(*dent, {0.5f, 0.0f}, {0.0f, -192.0f}, {160.0f, 56.0f});
    dent->onClick.Add([] {
        // Takes the amount from the tutorial's own constant, so the button follows the lesson if
        // that figure changes.
        if (Player* car = Player::Instance()) car->TakeDamage(TutorialController::healLessonDamage, false);
    });
}

// Gives an empty clip when no sound bank is loaded, so the screens and the controller can be set
// up the same way with or without sounds.
engine::AudioClip SoundOf(const GameContent& content, const char* name) {
    return content.sounds ? content.sounds->Clip(name) : engine::AudioClip{};
}

// The level's music and the horde's voice.
void BuildSounds(const engine::SoundBank& sounds) {
    // SceneMusic::Build returns the object it made for the level music. LevelMusic is put on that
    // same object and given the boss track.
    SceneMusic::Build(sounds.Clip(GameAudio::kLevelMusic))->AddComponent<LevelMusic>()->bossLoop =
        sounds.Clip(GameAudio::kBossMusic);

    engine::GameObject* hordeObject = engine::World::Current().CreateGameObject("HordeSounds");
    // The audio source is added before HordeSounds, so it is already on the object when that
    // component arrives.
    hordeObject->AddComponent<engine::AudioSource>()->SetSpatialBlend(1.0f);
    auto* horde = hordeObject->AddComponent<HordeSounds>();
    horde->hitSound = sounds.Clip(GameAudio::kHitSound);
    horde->deathSound = sounds.Clip(GameAudio::kDeathSound);
    horde->splatSound = sounds.Clip(GameAudio::kSplatSound);
    horde->bossHitSound = sounds.Clip(GameAudio::kBossHitSound);
    horde->bossDeathSound = sounds.Clip(GameAudio::kBossDeathSound);
    horde->crashSound = sounds.Clip(GameAudio::kCrashSound);
}

} // namespace

// The content must outlive the scene, since the controller and the level generator keep pointers
// into it. Its screens and the templates named below are dereferenced without a test; the sound
// bank alone is checked and may be absent.
void InGameScene::Build(const GameContent& content, const Options& options) {
    engine::World& world = engine::World::Current();
    // Set before any scene object is created, so the rules already hold for the first of them.
    GameLayers::ApplyCollisionRules(world.System<engine::Physics2D>());
    world.CreateGameObject("GameStateManager")->AddComponent<NimboGameStateManager>();

    engine::GameObject* cameraObject = world.CreateGameObject("Main Camera");
    cameraObject->SetTag(engine::Camera::kMainCameraTag);
    cameraObject->transform().SetPosition(cameraOffset);
    cameraObject->AddComponent<engine::Camera>();
    cameraObject->AddComponent<CameraController>()->CameraOffset = cameraOffset;
    BuildLevelGenerator(content);

    engine::GameObject* canvasObject = engine::DefaultControls::CreateCanvas(Name);
    engine::Transform* canvas = &canvasObject->transform();
    // The vignettes come first so the HUD is drawn over them.
    engine::Image* healthVignette = FullScreenImage("HealthVignette", canvas, {0.7f, 0.0f, 0.0f, 0.0f});
    healthVignette->shape = engine::Image::Shape::EdgeFade;
    engine::Image* hitVignette = FullScreenImage("HitVignette", canvas, {1.0f, 0.1f, 0.05f, 0.0f});
    hitVignette->shape = engine::Image::Shape::EdgeFade;
    Hud hud = BuildHud(canvas);
    BuildLevelBanner(content, canvas);
    // The touch controls get a root of their own, so the controller can be handed them as a single
    // object.
    engine::GameObject* inputUI = CreateUIObject("InputUI", canvas);
    inputUI->GetComponent<engine::RectTransform>()->Stretch();
    platform::Joystick* joystick = platform::Joystick::Create("Joystick", &inputUI->transform());
    inputUI->AddComponent<InputController>()->SetJoystick(joystick);
    const ChoiceScreens::Screens choices = ChoiceScreens::Build(content, canvas);
    // Needs both the joystick and the level-up screen, so it has to follow their creation.
    TutorialPopup::Connect(*joystick, *choices.levelUp);
    // Created this early because ChoiceScreens::Connect needs it. Most of its fields are filled at
    // the end of Build, so code that runs as the component is added cannot rely on them.
    auto* controller = world.CreateGameObject("GameController")->AddComponent<GameController>();
    ChoiceScreens::Connect(choices, *controller, hud.root);
    NimboPauseMenu* pauseMenu = NimboPauseMenuBuilder::Build(canvas, hud.root).menu;
    // The weapon table, settings and stats are all attached to this panel, so the pause menu has
    // to be built before them.
    engine::Transform& pausePanel = pauseMenu->transform();
    world.CreateGameObject("PauseOnFocusLoss")->AddComponent<PauseOnFocusLoss>()->menu = pauseMenu;
    BuildWeaponTable(pausePanel);
    SettingsScreen::AddToPauseMenu(canvas, &pausePanel);
    StatsScreen::AddToPauseMenu(canvas, &pausePanel, content);
    world.CreateGameObject("AutoQualityAdjustment")->AddComponent<AutoQualityAdjustment>();
    RunEndScreens::BuildRevive(canvas, *content.screens, SoundOf(content, GameAudio::kReviveSound),
                               SoundOf(content, GameAudio::kReviveTickSound),
                               SoundOf(content, GameAudio::kPurchaseSound));
    // Both end screens come from the same builder; the flag is true for the win and false for the
    // loss. The pointers are kept for the controller.
    engine::GameObject* winScreen =
        RunEndScreens::BuildEndScreen("WinScreen", "LEVEL WON!", true, canvas, *content.screens,
                                      SoundOf(content, GameAudio::kLevelWonSound));
    engine::GameObject* loseScreen =
        RunEndScreens::BuildEndScreen("LoseScreen", "WRECKED!", false, canvas, *content.screens,
                                      SoundOf(content, GameAudio::kLevelLostSound));
    if (options.debug) BuildDebugPanel(canvas);
    // Added after the HUD, menus and end screens, so it is drawn over them.
    SceneWidgets::BuildLoadingScreen(canvas);

    world.CreateGameObject("DamageNumbers")->AddComponent<DamageNumberProvider>();
    // Without a bank the music and horde objects are not created at all, unlike the screens, which
    // get empty clips.
    if (content.sounds) BuildSounds(*content.sounds);
    auto* spawner = world.CreateGameObject("EnemySpawner")->AddComponent<EnemySpawner>();
    spawner->Levels = content.levels;
    // The result of Find is dereferenced at once, here and in the lines below, so these templates
    // must be registered before Build is called.
    spawner->directionArrow = *content.templates.Find(InterfaceTemplates::kDirectionArrow);
    spawner->expOrb = *content.templates.Find(PickupTemplates::kExpOrb);
    // The boss warnings are instantiated under the canvas because they are part of the interface,
    // and the spawner keeps the instances rather than the templates.
    spawner->bossSpawnWarning = content.templates.Find(EnemyTemplates::kMiniBossWarning)->Instantiate(canvas);
    spawner->endBossSpawnWarning =
        content.templates.Find(EnemyTemplates::kEndBossWarning)->Instantiate(canvas);
    // Created without a parent, and its pointer is not kept: the debug button reaches it through
    // EnemyClearer::Instance().
    content.templates.Find(EnemyTemplates::kClearer)->Instantiate();
    spawner->timerDisplay = hud.timer;
    spawner->KillCounter = hud.killCounter;

    // No position is set, so the point stays where the world puts a new object.
    engine::GameObject* spawnPoint = world.CreateGameObject("SpawnPoint");
    controller->InputUI = inputUI;
    controller->LoseScreen = loseScreen;
    controller->WinScreen = winScreen;
    controller->unlockSound = SoundOf(content, GameAudio::kUnlockSound);
    controller->HealthBar = hud.healthBar;
    controller->HealthDisplay = hud.healthDisplay;
    controller->MoneyDisplay = hud.moneyDisplay;
    controller->HealthVignette = healthVignette;
    controller->HitVignette = hitVignette;
    // Addresses inside the content, not copies; they dangle if the content is destroyed before the
    // controller.
    controller->VehicleContainer = &content.vehicles;
    controller->Templates = &content.templates;
    controller->Weapons = content.weapons.get();
    controller->WeaponCooldowns = hud.weaponCooldowns;
    // Belongs with the container on the line above: one is the tile to copy, the other the place
    // where the tiles line up.
    controller->cooldownDisplayPrefab = CooldownDisplayTemplate();
    controller->RejoinBattleEffectPrefab =
        RejoinBattleEffectTemplate(SoundOf(content, GameAudio::kRejoinSound));
    controller->SpawnPoint = spawnPoint;
    controller->defaultVehicleStats = content.defaultVehicleStats;
}

} // namespace game
