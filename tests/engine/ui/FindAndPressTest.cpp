/*
 * Looks UI objects up by slash-separated path, presses them by path and reads the whole UI back as
 * JSON. Every test starts from one canvas holding a HUD and a pause menu that is switched off. The
 * pause button's click switches that menu on, so the menu's active flag shows whether a press went
 * through. Tests that need the menu's toggle must therefore press the pause button first.
 */
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UI.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// InGame/HUD/{MoneyDisplay, PauseButton, Bar}, InGame/PauseMenu/{Resume, Music}
class FindAndPress : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* canvas = DefaultControls::CreateCanvas("InGame");
        GameObject* hud = DefaultControls::CreateUIObject("HUD", &canvas->transform());
        money = DefaultControls::CreateText("MoneyDisplay", &hud->transform(), "00000");
        pause = DefaultControls::CreateButton("PauseButton", &hud->transform(), "II");
        bar = DefaultControls::CreatePanel("Bar", &hud->transform());
        bar->fillMethod = Image::FillMethod::Horizontal;
        bar->fillAmount = 0.25f;
        bar->GetComponent<RectTransform>()->anchoredPosition = {0.0f, 200.0f}; // clear of the button
        menu = DefaultControls::CreateUIObject("PauseMenu", &canvas->transform());
        resume = DefaultControls::CreateButton("Resume", &menu->transform(), "Resume");
        music = DefaultControls::CreateToggle("Music", &menu->transform(), "Music");
        // Switched off after its children are built, so Resume and Music exist but are hidden
        // until the pause button is clicked.
        menu->SetActive(false);
        pause->onClick.Add([this] { menu->SetActive(true); });
    }

    // Built before SetUp runs, so the controls have a world to be made in. The pointers below are
    // borrowed: the fixture deletes none of them.
    World world;
    Text* money = nullptr;
    Button* pause = nullptr;
    Image* bar = nullptr;
    GameObject* menu = nullptr;
    Button* resume = nullptr;
    Toggle* music = nullptr;
};

} // namespace

// With a type, Find gives the component on the object at the path; without one, the object itself.
// Resume is found although its menu is off.
TEST_F(FindAndPress, FindsByPathActiveOrNot) {
    EXPECT_EQ(UI::Find<Text>("InGame/HUD/MoneyDisplay"), money);
    EXPECT_EQ(UI::Find("InGame/PauseMenu/Resume"), resume->gameObject());
    EXPECT_EQ(UI::Find<Text>("InGame/HUD/PauseButton/Text")->text, "II");
    EXPECT_EQ(UI::Find("InGame"), money->gameObject()->transform().root()->gameObject());
    // In turn: an empty path, one that skips the root, one that stops inside a name, one that goes
    // on past the last object, and an unknown root.
    for (const char* missing :
         {"", "HUD/MoneyDisplay", "InGame/HUD/Money", "InGame/HUD/MoneyDisplay/x", "Other"})
        EXPECT_EQ(UI::Find(missing), nullptr) << missing;
    Destroy(resume->gameObject());
    EXPECT_EQ(UI::Find("InGame/PauseMenu/Resume"), nullptr); // going at the end of the frame
}

// Paths are looked up many times a frame; each change to the canvases shows on the next look.
TEST_F(FindAndPress, FindFollowsCanvasesMadeMovedAndGoneBetweenLooks) {
    // This miss matters: if it were remembered, the canvas made next would not be found.
    ASSERT_EQ(UI::Find("Popup"), nullptr);
    GameObject* popup = DefaultControls::CreateCanvas("Popup");
    EXPECT_EQ(UI::Find("Popup"), popup) << "a canvas made after a look";
    popup->transform().SetParent(&menu->transform(), false);
    EXPECT_EQ(UI::Find("Popup"), nullptr) << "under another canvas it is no root";
    EXPECT_EQ(UI::Find("InGame/PauseMenu/Popup"), popup);
    popup->transform().SetParent(nullptr, false);
    ASSERT_EQ(UI::Find("Popup"), popup);
    Destroy(popup);
    EXPECT_EQ(UI::Find("Popup"), nullptr) << "a canvas going";
    // Having no parent is not enough to be a root for paths; the object needs a Canvas as well.
    GameObject* plain = DefaultControls::CreateUIObject("Plain", nullptr);
    EXPECT_EQ(UI::Find("Plain"), nullptr);
    plain->AddComponent<Canvas>();
    EXPECT_EQ(UI::Find("Plain"), plain) << "a canvas added to an object";
}

// Of two roots with one name the older object wins, whenever it got its canvas, on or off.
TEST_F(FindAndPress, SameNamedRootsGoByTheirObjectsAge) {
    // The older object has no canvas at the first look, so the newer one is found. Once it gets
    // one it wins, though its canvas is the younger of the two.
    GameObject* older = DefaultControls::CreateUIObject("Popup", nullptr);
    GameObject* newer = DefaultControls::CreateCanvas("Popup");
    EXPECT_EQ(UI::Find("Popup"), newer);
    older->AddComponent<Canvas>();
    EXPECT_EQ(UI::Find("Popup"), older);
    older->SetActive(false);
    EXPECT_EQ(UI::Find("Popup"), older);
}

// Press answers with an empty string when it worked, otherwise with the path followed by the
// reason.
TEST_F(FindAndPress, PressTellsWhyItWasRefused) {
    struct Case {
        const char* path;
        std::string refusal;
    } cases[] = {
        {"InGame/HUD/Nothing", "InGame/HUD/Nothing was not found"},
        {"InGame/PauseMenu/Resume", "InGame/PauseMenu/Resume is hidden"},
        {"InGame/HUD/MoneyDisplay", "InGame/HUD/MoneyDisplay has nothing to press"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UI::Press(c.path), c.refusal);
    pause->interactable = false;
    EXPECT_EQ(UI::Press("InGame/HUD/PauseButton"), "InGame/HUD/PauseButton is not interactable");
    // A refused press must not run the click handler, which would have opened the menu.
    EXPECT_FALSE(menu->activeSelf());
    pause->interactable = true;
    // The group sits on the HUD, the button's parent. The button's own flag is true again, so the
    // refusal comes from the group alone.
    pause->gameObject()->transform().parent()->gameObject()->AddComponent<CanvasGroup>()->interactable =
        false;
    EXPECT_EQ(UI::Press("InGame/HUD/PauseButton"), "InGame/HUD/PauseButton is not interactable");
}

TEST_F(FindAndPress, AButtonUnderAnOpenPanelIsOutOfReach) {
    // Added to the canvas after the HUD, so it lies over the button.
    Image* shade = DefaultControls::CreatePanel("Shade", pause->transform().root());
    shade->GetComponent<RectTransform>()->Stretch();
    // A child of the shade is not covered by it, so Close can still be pressed.
    DefaultControls::CreateButton("Close", &shade->transform(), "Close")
        ->GetComponent<RectTransform>()
        ->anchoredPosition = {0.0f, -200.0f};
    EXPECT_EQ(UI::Press("InGame/HUD/PauseButton"), "InGame/HUD/PauseButton is covered by InGame/Shade");
    EXPECT_FALSE(menu->activeSelf());
    EXPECT_EQ(UI::Press("InGame/Shade/Close"), "");
    // A badge over the button's middle leaves its edges to tap.
    Image* badge = DefaultControls::CreatePanel("Badge", pause->transform().root());
    // The shade has to go before the next press, or it would be the one covering the button.
    badge->GetComponent<RectTransform>()->sizeDelta = {40.0f, 20.0f};
    shade->gameObject()->SetActive(false);
    EXPECT_EQ(UI::Press("InGame/HUD/PauseButton"), "");
    menu->SetActive(false); // it opened over the button
    // The badge is still there too, so this press has to get past both.
    shade->gameObject()->SetActive(true);
    shade->raycastTarget = false; // a picture only: taps go through it
    EXPECT_EQ(UI::Press("InGame/HUD/PauseButton"), "");
}

TEST_F(FindAndPress, PressClicksButtonsAndFlipsToggles) {
    EXPECT_EQ(UI::Press("InGame/HUD/PauseButton"), "");
    EXPECT_TRUE(menu->activeSelf());
    std::vector<bool> changes;
    music->onValueChanged.Add([&](bool on) { changes.push_back(on); });
    // The menu is open by now, so whether the mark is visible depends on the toggle and not on a
    // hidden parent.
    const char* checkMark = "InGame/PauseMenu/Music/Background/Checkmark";
    EXPECT_FALSE(UI::Describe(checkMark)->visible);
    EXPECT_EQ(UI::Press("InGame/PauseMenu/Music"), "");
    EXPECT_TRUE(UI::Describe(checkMark)->visible);
    EXPECT_EQ(UI::Press("InGame/PauseMenu/Music"), "");
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_FALSE(UI::Describe(checkMark)->visible);
}

TEST_F(FindAndPress, DumpListsEveryObjectWithWhatCanBeRead) {
    Slider* volume = DefaultControls::CreateSlider("Volume", &menu->transform());
    volume->SetValue(0.75f);
    nlohmann::json dump = UI::Dump();
    // An unknown path gives a null value, so a missing entry fails the comparison that uses it.
    auto entry = [&](const std::string& path) {
        for (const auto& e : dump)
            if (e["path"] == path) return e;
        return nlohmann::json();
    };
    // The whole entry is compared, so an extra key, such as a fill or a value on a plain text,
    // fails as well.
    EXPECT_EQ(entry("InGame/HUD/MoneyDisplay"), nlohmann::json({{"path", "InGame/HUD/MoneyDisplay"},
                                                                {"visible", true},
                                                                {"interactable", false},
                                                                {"kinds", {"Text"}},
                                                                {"text", "00000"}}));
    EXPECT_EQ(entry("InGame/HUD/PauseButton")["interactable"], true);
    EXPECT_EQ(entry("InGame/HUD/PauseButton")["kinds"], nlohmann::json({"Image", "Button"}));
    EXPECT_EQ(entry("InGame/HUD/Bar")["fill"], 0.25f);
    EXPECT_EQ(entry("InGame/PauseMenu/Volume")["value"], 0.75f);
    EXPECT_EQ(entry("InGame/PauseMenu/Volume")["visible"], false);
    EXPECT_EQ(entry("InGame/PauseMenu/Music")["isOn"], false);
    EXPECT_EQ(dump[0]["path"], "InGame");
    // Counts hidden objects and the parts that controls build for themselves, such as the Text
    // under a button or the Fill and Handle of the slider. A change to what DefaultControls builds
    // changes this number.
    EXPECT_EQ(dump.size(), 19u);
}
