/*
 * Builds the level-up and weapon choice screens from content data and ties them to the game
 * controller and the HUD. BuildScreen makes the part both share: a root carrying the lottery, a
 * hidden panel, a row of cards and a Continue button. Build then adds delays and item pools, plus
 * rarities and video buttons for the level-up screen. Connect needs the result of Build, since it
 * places a level readout inside the level-up panel; it also creates the experience bar and hands
 * it to a new pickup collector.
 */
#include "game/scenes/ChoiceScreens.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/content/GameContent.h"
#include "game/core/GameAudio.h"
#include "game/core/GameController.h"
#include "game/core/GameLayers.h"
#include "game/core/LevelDataHolder.h"
#include "game/lottery/LevelUpLottery.h"
#include "game/lottery/LotteryItemDisplay.h"
#include "game/lottery/WeaponLottery.h"
#include "game/pickups/CollectableCollector.h"
#include "game/scenes/SceneWidgets.h"

#include <string>

namespace game {

namespace {

using engine::Color;
using engine::Vector2;
using engine::DefaultControls::CreateButton;
using engine::DefaultControls::CreatePanel;
using engine::DefaultControls::CreateText;
using engine::DefaultControls::CreateUIObject;

// Three cards take 3 * 300 + 2 * 40 = 980 units, just inside the row's fixed width of 1000. A
// larger count or size needs a wider row too.
constexpr int cardCount = 3;
constexpr Vector2 cardSize{300.0f, 380.0f};
constexpr float cardGap = 40.0f;

// The anchor doubles as the pivot, so the position is measured between matching points of parent
// and widget: anchor (0.5, 1) with y -30 puts the top edge 30 below the parent's top. The widget
// must have a RectTransform, as the result is used unchecked. Returning it lets a caller adjust
// the pivot afterwards.
engine::RectTransform& Place(engine::Component& widget, Vector2 anchor, Vector2 position, Vector2 size) {
    auto* rect = widget.GetComponent<engine::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->pivot = anchor;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return *rect;
}

engine::Text* Label(engine::Transform* parent, const char* name, float y, float height, float size,
                    Color color = Color::white()) {
    engine::Text* text = CreateText(name, parent, "", size);
    text->alignment = engine::TextAlign::Center;
    text->color = color;
    // Hung from the top of the card, with y negative downwards; the width leaves a margin of 12 on
    // each side.
    Place(*text, {0.5f, 1.0f}, {0.0f, y}, {cardSize.x - 24.0f, height});
    return text;
}

// A sound of the screen on a source of its own, heard in the middle.
// Menu sounds: nothing but the pause stops them.
engine::AudioSource* Sound(engine::GameObject& on, const engine::AudioClip& clip) {
    // Each call adds another source, so sounds on one object do not share a clip.
    auto* source = on.AddComponent<engine::AudioSource>();
    source->SetClip(clip);
    source->SetPlayOnAwake(false);
    return source;
}

// A card: its background is the button's picture; the frame holds the icon badge.
LotteryItemDisplay* BuildCard(const LotteryContent::CardLook& look, engine::Transform* row, int index) {
    engine::Button* button = CreateButton("Card" + std::to_string(index), row, "");
    // Centres the row on x = 0: indices 0, 1 and 2 land at -340, 0 and 340.
    const float x = (static_cast<float>(index) - (cardCount - 1) / 2.0f) * (cardSize.x + cardGap);
    Place(*button, {0.5f, 0.5f}, {x, 0.0f}, cardSize).pivot = {0.5f, 0.5f};
    engine::GameObject& root = *button->gameObject();
    auto* card = root.AddComponent<LotteryItemDisplay>();
    root.AddComponent<engine::Animator>()->SetController(look.animator);
    card->button = button;
    // The button's own image serves as the card background, so no separate picture is created for
    // it.
    card->background = root.GetComponent<engine::Image>();
    card->iconFrames = look.frames;
    card->backgrounds = look.backgrounds;
    card->SetBackground(look.weaponBackground);
    card->appearSound = Sound(root, look.appearSound);
    engine::Transform* t = &root.transform();
    card->nameDisplay = Label(t, "Name", -18.0f, 40.0f, 26.0f);
    card->nameDisplay->bold = true;
    card->rarityDisplay = Label(t, "Rarity", -58.0f, 26.0f, 20.0f);
    engine::Image* frame = CreatePanel("IconFrame", t, Color::white());
    frame->shape = engine::Image::Shape::Circle;
    // Decoration is left out of raycasts so that it does not catch pointer hits meant for the
    // card's button.
    frame->raycastTarget = false;
    Place(*frame, {0.5f, 1.0f}, {0.0f, -92.0f}, {104.0f, 104.0f});
    engine::Image* plate = CreatePanel("IconPlate", &frame->transform(), {0.08f, 0.08f, 0.1f, 1.0f});
    plate->shape = engine::Image::Shape::Circle;
    plate->raycastTarget = false;
    // An inset of 7 leaves a plate of 90 inside the frame of 104, so the frame shows as a ring
    // around it.
    plate->GetComponent<engine::RectTransform>()->Stretch(7.0f, 7.0f, 7.0f, 7.0f);
    card->iconFrame = frame;
    engine::Text* icon = CreateText("Icon", &plate->transform(), "", 30.0f);
    icon->alignment = engine::TextAlign::Center;
    icon->bold = true;
    icon->GetComponent<engine::RectTransform>()->Stretch();
    card->iconDisplay = icon;
    card->descriptionDisplay = Label(t, "Description", -206.0f, 80.0f, 19.0f, {0.85f, 0.85f, 0.85f, 1.0f});
    card->descriptionDisplayValue = Label(t, "Value", -292.0f, 36.0f, 24.0f);
    engine::Image* holder = CreatePanel("SlotInfo", t, {0.9f, 0.75f, 0.25f, 1.0f});
    holder->shape = engine::Image::Shape::RoundedRectangle;
    holder->raycastTarget = false;
    // Measured from the card's bottom edge: it covers 328 to 362 below the top, starting where the
    // value line ends. Changing the card's height moves it relative to the labels hung from the
    // top.
    Place(*holder, {0.5f, 0.0f}, {0.0f, 18.0f}, {140.0f, 34.0f});
    engine::Text* slot = CreateText("Text", &holder->transform(), "", 20.0f);
    slot->alignment = engine::TextAlign::Center;
    slot->color = {0.1f, 0.08f, 0.05f, 1.0f};
    slot->GetComponent<engine::RectTransform>()->Stretch();
    card->slotInfoText = slot;
    // Hiding the holder hides the text with it, so both must be switched through the holder.
    holder->gameObject()->SetActive(false);
    return card;
}

// The offset is from the screen's centre. At a width of 260, buttons at -300, 0 and 300 stand 40
// apart.
engine::Button* ScreenButton(engine::Transform* screen, const char* name, const char* label, float x,
                             float y) {
    engine::Button* button = CreateButton(name, screen, label);
    Place(*button, {0.5f, 0.5f}, {x, y}, {260.0f, 56.0f}).pivot = {0.5f, 0.5f};
    return button;
}

// The lottery sits on an always active root (its delayed opening must keep running); the screen
// under it is what shows and hides.
template <class L>
L* BuildScreen(const LotteryContent& lottery, const engine::SoundBank& sounds, engine::Transform* canvas,
               const char* name, const char* title) {
    engine::GameObject* root = CreateUIObject(name, canvas);
    root->GetComponent<engine::RectTransform>()->Stretch();
    root->AddComponent<engine::Animator>()->SetController(lottery.screenAnimator);
    // L has to derive from Lottery, whose Close is bound to the Continue button below.
    L* screen = root->AddComponent<L>();
    engine::Image* panel = CreatePanel("Screen", &root->transform(), {0.02f, 0.03f, 0.05f, 0.82f});
    panel->GetComponent<engine::RectTransform>()->Stretch();
    panel->raycastTarget = true; // the world behind is out of reach
    screen->UI = panel->gameObject();
    engine::Text* heading = CreateText("Title", &panel->transform(), title, 54.0f);
    heading->alignment = engine::TextAlign::Center;
    heading->bold = true;
    heading->color = {1.0f, 0.85f, 0.3f, 1.0f};
    Place(*heading, {0.5f, 1.0f}, {0.0f, -30.0f}, {900.0f, 70.0f});
    engine::GameObject* row = CreateUIObject("Cards", &panel->transform());
    Place(*row->GetComponent<engine::RectTransform>(), {0.5f, 0.5f}, {0.0f, 0.0f}, {1000.0f, cardSize.y})
        .pivot = {0.5f, 0.5f};
    // Cards are added from left to right, so an index in the list matches the position on screen.
    for (int i = 0; i < cardCount; ++i)
        screen->lotteryItemDisplays.emplace_back(BuildCard(lottery.cards, &row->transform(), i));
    engine::Button* skip = ScreenButton(&panel->transform(), "Continue", "Continue", 0.0f, -260.0f);
    skip->onClick.Add(screen, &Lottery::Close);
    screen->continueButton = skip->gameObject();
    // Has its own inactive flag besides the panel's, so showing the panel does not reveal Continue
    // by itself.
    skip->gameObject()->SetActive(false);
    panel->gameObject()->SetActive(false);
    // These sources sit on the root, not the panel, so hiding the screen does not deactivate them.
    screen->rollSound = Sound(*root, sounds.Clip(GameAudio::kCardRollSound));
    screen->rollFinishedSound = Sound(*root, sounds.Clip(GameAudio::kCardRollFinishedSound));
    screen->refreshSound = Sound(*root, sounds.Clip(GameAudio::kCardRefreshSound));
    return screen;
}

// Every card for one video, or a fresh roll with better odds for another.
void AddAdButtons(Lottery& lottery) {
    // Reads UI, so the lottery must already have come out of BuildScreen. The two buttons flank
    // Continue at the same height.
    engine::Transform* screen = &lottery.UI->transform();
    engine::Button* all = ScreenButton(screen, "ClaimAll", "Take all (video)", -300.0f, -260.0f);
    all->onClick.Add(&lottery, &Lottery::ShowClaimAllAd);
    engine::Button* refresh = ScreenButton(screen, "Refresh", "Reroll (video)", 300.0f, -260.0f);
    refresh->onClick.Add(&lottery, &Lottery::ShowRefreshAd);
    lottery.AdButton1 = all->gameObject();
    lottery.AdButton2 = refresh->gameObject();
}

// The table is read by position, so its entries must run from common to unique in exactly this
// order.
void SetRarityTable(Lottery& lottery, const LotteryContent::LevelUp& table) {
    lottery.RarityCommon = table.rarities[0];
    lottery.RarityUncommon = table.rarities[1];
    lottery.RarityRare = table.rarities[2];
    lottery.RarityEpic = table.rarities[3];
    lottery.RarityLegendary = table.rarities[4];
    lottery.RarityUnique = table.rarities[5];
}

// Starts at "0", the level a new Player has, so the text is right before the first level-up.
engine::Text* LevelReadout(engine::Transform* parent, const char* name, float size) {
    engine::Text* text = CreateText(name, parent, "0", size);
    text->alignment = engine::TextAlign::Center;
    text->bold = true;
    text->color = {0.55f, 1.0f, 0.45f, 1.0f};
    return text;
}

} // namespace

ChoiceScreens::Screens ChoiceScreens::Build(const GameContent& content, engine::Transform* canvas) {
    // Both the lottery content and the sound bank are dereferenced unchecked, so the content must
    // provide them.
    const LotteryContent& lottery = *content.lottery;
    Screens screens;
    screens.levelUp = BuildScreen<LevelUpLottery>(lottery, *content.sounds, canvas, LevelUpName, "LEVEL UP!");
    screens.levelUp->openingDelay = lottery.levelUp.openingDelay;
    screens.levelUp->ftueDelay = lottery.levelUp.ftueDelay;
    screens.levelUp->baseStatItemPool = lottery.levelUp.basePool;
    screens.levelUp->statItemPoolExtension1 = lottery.levelUp.extension1;
    screens.levelUp->statItemPoolExtension2 = lottery.levelUp.extension2;
    SetRarityTable(*screens.levelUp, lottery.levelUp);
    screens.levelUp->audioSourceSumUpLotteryStats =
        Sound(*screens.levelUp->gameObject(), lottery.levelUp.claimSound);
    AddAdButtons(*screens.levelUp);
    screens.weapon = BuildScreen<WeaponLottery>(lottery, *content.sounds, canvas, WeaponName, "NEW WEAPON!");
    screens.weapon->openingDelay = lottery.weapons.openingDelay;
    screens.weapon->ftueDelay = lottery.weapons.ftueDelay;
    // Without a level holder the first pool is used. An index outside the list leaves
    // baseWeaponPool untouched: with three pools, levels 0 to 2 get one and level 3 does not.
    const int level = LevelDataHolder::Instance() ? LevelDataHolder::Instance()->LevelIndex() : 0;
    if (level >= 0 && level < static_cast<int>(lottery.weapons.pools.size()))
        screens.weapon->baseWeaponPool = lottery.weapons.pools[static_cast<std::size_t>(level)];
    return screens;
}

void ChoiceScreens::Connect(const Screens& screens, GameController& controller, engine::Transform* hud) {
    controller.levelUpLottery = screens.levelUp;
    controller.weaponLottery = screens.weapon;
    engine::Slider* bar = engine::DefaultControls::CreateSlider("ExpBar", hud);
    // The slider serves purely as a gauge: input is off and the handle is hidden. Its parts are
    // found by name, and a part that is not found is skipped.
    bar->interactable = false;
    if (engine::Transform* handle = bar->transform().Find("Handle Slide Area"))
        handle->gameObject()->SetActive(false);
    if (engine::Transform* fill = bar->transform().Find("Fill Area/Fill"))
        fill->gameObject()->GetComponent<engine::Image>()->color = {0.45f, 0.95f, 0.35f, 1.0f};
    Place(*bar, {0.5f, 0.0f}, {0.0f, 14.0f}, {760.0f, 18.0f});
    // A dark panel under the level and its caption, so they read on the palest ground.
    engine::Image* backing = CreatePanel("LevelPanel", hud, {0.04f, 0.04f, 0.05f, 0.75f});
    backing->shape = engine::Image::Shape::RoundedRectangle;
    backing->raycastTarget = false;
    // Spans x from -484 to -380 and so ends where the bar, 760 wide and centred, begins. Moving or
    // resizing the bar means shifting this panel and the two texts on it.
    Place(*backing, {0.5f, 0.0f}, {-432.0f, 2.0f}, {104.0f, 42.0f});
    engine::Text* level = LevelReadout(hud, "LevelDisplay", 30.0f);
    Place(*level, {0.5f, 0.0f}, {-410.0f, 4.0f}, {60.0f, 40.0f});
    // Says what the number is: the car's level in this run.
    engine::Text* caption = CreateText("LevelCaption", hud, "LV", 18.0f);
    caption->alignment = engine::TextAlign::Right;
    caption->color = SceneWidgets::kMuted;
    Place(*caption, {0.5f, 0.0f}, {-452.0f, 8.0f}, {40.0f, 30.0f});
    // The level-up screen shows the new level in its heading and lights up the bar.
    engine::Transform* screen = &screens.levelUp->UI->transform();
    engine::Text* shown = LevelReadout(screen, "LevelDisplayShow", 40.0f);
    Place(*shown, {0.5f, 1.0f}, {0.0f, -96.0f}, {200.0f, 48.0f});
    // Lives on the HUD although the level-up lottery receives it. The bar's top edge is at 14 + 18
    // = 32, so at 34 the text sits just above it.
    engine::Text* glow = LevelReadout(hud, "ExpBarLevelUp", 22.0f);
    glow->text = "LEVEL UP!";
    Place(*glow, {0.5f, 0.0f}, {0.0f, 34.0f}, {300.0f, 30.0f});
    glow->gameObject()->SetActive(false);
    screens.levelUp->expBarLevelUpShow = glow->gameObject();

    // The collector is an object in the world, not a widget. Its collider is a trigger, so it
    // detects overlaps without pushing anything.
    engine::GameObject* circle = engine::World::Current().CreateGameObject("CollectableCollector");
    circle->SetLayer(GameLayers::Pickup);
    circle->AddComponent<engine::CircleCollider2D>()->SetIsTrigger(true);
    auto* collector = circle->AddComponent<CollectableCollector>();
    collector->expBar = bar;
    collector->levelDisplay = level;
    // The collector receives both level texts, the HUD's and the one inside the level-up panel, so
    // the two can be kept in step from one place.
    collector->levelDisplayShow = shown;
}

} // namespace game
