/*
 * Builds the settings screen as a shaded layer with a centred box of rows, and the separate
 * frame-rate read-out. Row helpers set the layout and create the controls, and Build stores each
 * control in the NimboSettingsMenu component. Sliders work in whole steps and turn them into a
 * percentage only for display. Opening and closing just switches an object's active state, so one
 * set of controls serves every visit.
 */
#include "game/scenes/SettingsScreen.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderPipeline.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/scenes/FeedbackScreen.h"
#include "game/scenes/SceneWidgets.h"
#include "game/services/NimboFPS.h"
#include "game/services/NimboSettingsMenu.h"
#include "game/services/NimboSlider.h"

#include <functional>

namespace game {

namespace {

using engine::Color;
using engine::Transform;
using engine::Vector2;
using engine::DefaultControls::CreateButton;
using engine::DefaultControls::CreatePanel;
using engine::DefaultControls::CreateText;
using engine::DefaultControls::CreateToggle;
using engine::DefaultControls::CreateUIObject;
using SceneWidgets::kAccent;
using SceneWidgets::kMuted;
using SceneWidgets::Place;

constexpr Color kOff{0.85f, 0.3f, 0.25f, 1.0f};
constexpr float kLeft = 40.0f;
constexpr float kRowHeight = 52.0f;
// Below half the pixels the world turns to mush; the pipeline itself would go lower.
constexpr float kLeastRenderScale = 0.5f;

// Position and box are measured from the parent's top left corner, so y goes negative downwards.
engine::Text* Label(const char* name, Transform* parent, const std::string& text, float size,
                    Vector2 position, Vector2 box, engine::TextAlign align = engine::TextAlign::Left) {
    engine::Text* label = CreateText(name, parent, text, size);
    Place(*label, {0.0f, 1.0f}, position, box);
    label->alignment = align;
    label->verticalAlignment = engine::TextVerticalAlign::Middle;
    return label;
}

engine::Text* Icon(const char* name, Transform* row, const char* glyph, Color color, float x) {
    engine::Text* icon =
        Label(name, row, glyph, 26.0f, {x, 0.0f}, {34.0f, kRowHeight}, engine::TextAlign::Center);
    icon->color = color;
    return icon;
}

// Rows hang from the top of the box, below the title. Row 0 starts at -80 and row 6 at -80 - 312 =
// -392, ending at -444. The bottom buttons begin at -520 in the 600-high box, which leaves room
// for one more row.
Transform* Row(const char* name, Transform* box, int index) {
    engine::GameObject* row = CreateUIObject(name, box);
    Place(*row->GetComponent<engine::RectTransform>(), {0.0f, 1.0f},
          {0.0f, -80.0f - kRowHeight * static_cast<float>(index)}, {640.0f, kRowHeight});
    return &row->transform();
}

// A slider with "-" and "+" buttons a step each (for keys and scripts), and its value as text.
engine::Slider* SliderRow(Transform* row, const std::string& title, float minimum, float maximum,
                          std::function<std::string(float)> show) {
    // Across the 640-wide row: label 40 to 190, an optional icon 196 to 230, minus 236 to 276,
    // slider 286 to 486, plus 496 to 536, value 544 to 624. Widening one means moving its
    // neighbours.
    Label("Label", row, title, 24.0f, {kLeft, 0.0f}, {150.0f, kRowHeight});
    engine::Slider* slider = engine::DefaultControls::CreateSlider("Slider", row);
    Place(*slider, {0.0f, 1.0f}, {286.0f, -16.0f}, {200.0f, 20.0f});
    // Whole numbers make one unit the smallest change, the same amount the two buttons add or take
    // away.
    slider->SetWholeNumbers(true);
    slider->SetMinValue(minimum);
    slider->SetMaxValue(maximum);
    engine::Button* less = CreateButton("Less", row, "-");
    Place(*less, {0.0f, 1.0f}, {236.0f, -8.0f}, {40.0f, 36.0f});
    less->onClick.Add(slider, less, [slider] { slider->SetValue(slider->value() - 1.0f); });
    engine::Button* more = CreateButton("More", row, "+");
    Place(*more, {0.0f, 1.0f}, {496.0f, -8.0f}, {40.0f, 36.0f});
    more->onClick.Add(slider, more, [slider] { slider->SetValue(slider->value() + 1.0f); });
    // Read after the range is set, so the first text already reflects the minimum.
    engine::Text* value = Label("Value", row, show(slider->value()), 22.0f, {544.0f, 0.0f},
                                {80.0f, kRowHeight}, engine::TextAlign::Right);
    value->color = kMuted;
    // The label follows the slider through this event alone, whether a drag or a button changed
    // it. The handler keeps its own copy of show, because the parameter is gone once the row is
    // built.
    slider->onValueChanged.Add(value, value, [value, show](float v) { value->text = show(v); });
    return slider;
}

// The slider runs from 0 to steps, and the text shows the share: 7 of 10 steps gives 0.7 as a
// percentage. steps is the divisor and must be above zero.
engine::Slider* VolumeRow(Transform* box, int index, const char* name, const std::string& title,
                          const char* glyph, int steps) {
    Transform* row = Row(name, box, index);
    engine::Slider* slider = SliderRow(row, title, 0.0f, static_cast<float>(steps), [steps](float v) {
        return engine::NumberFormat::Percent(v / static_cast<float>(steps));
    });
    auto* icons = slider->gameObject()->AddComponent<NimboSlider>();
    // Both icons occupy the same spot, so they are meant for display one at a time; NimboSlider
    // receives the two objects.
    icons->minIcon = Icon("MinIcon", row, "\u2715", kOff, 196.0f)->gameObject();
    icons->maxIcon = Icon("MaxIcon", row, glyph, kAccent, 196.0f)->gameObject();
    return slider;
}

engine::Toggle* ToggleRow(Transform* box, int index, const char* name, const std::string& title) {
    Transform* row = Row(name, box, index);
    engine::Toggle* toggle = CreateToggle("Toggle", row, title);
    Place(*toggle, {0.0f, 1.0f}, {kLeft, -11.0f}, {420.0f, 30.0f});
    return toggle;
}

} // namespace

// Creates everything while the screen is active and hides it as the last step. The caller gets the
// hidden object and needs a button to show it, see OpenWith.
engine::GameObject* SettingsScreen::Build(Transform* canvas) {
    engine::Image* shade = SceneWidgets::FullScreenImage(Name, canvas, {0.0f, 0.0f, 0.0f, 0.7f});
    shade->raycastTarget = true; // nothing under the screen takes a touch
    engine::Image* box = CreatePanel("Box", &shade->transform(), {0.08f, 0.09f, 0.11f, 0.97f});
    box->shape = engine::Image::Shape::RoundedRectangle;
    Place(*box, {0.5f, 0.5f}, {0.0f, 0.0f}, {640.0f, 600.0f}).pivot = {0.5f, 0.5f};
    Transform* b = &box->transform();
    engine::Text* title =
        Label("Title", b, "SETTINGS", 34.0f, {0.0f, -14.0f}, {640.0f, 50.0f}, engine::TextAlign::Center);
    title->bold = true;

    // Added before the rows because the two volume rows take their step counts from its fields.
    auto* menu = shade->gameObject()->AddComponent<NimboSettingsMenu>();
    menu->musicSlider = VolumeRow(b, 0, "Music", "Music", "\u266B", menu->musicSliderSteps);
    menu->sfxSlider = VolumeRow(b, 1, "Effects", "Effects", "\u2726", menu->sfxSliderSteps);
    // This slider counts in tenths, since it moves only in whole numbers: the least scale 0.5
    // becomes 5, and a value of 7 is shown as 0.7 in percent.
    menu->renderScaleSlider = SliderRow(Row("RenderScale", b, 2), "Resolution", kLeastRenderScale * 10.0f,
                                        engine::RenderPipeline::kMaxRenderScale * 10.0f,
                                        [](float v) { return engine::NumberFormat::Percent(v / 10.0f); });
    menu->vibrationToggle = ToggleRow(b, 3, "Vibration", "Vibration (controller rumble)");
    menu->showFpsToggle = ToggleRow(b, 4, "ShowFps", "Show frame rate");
    menu->postProcessingToggle = ToggleRow(b, 5, "PostProcessing", "Post-processing");
    menu->muteInBackgroundToggle = ToggleRow(b, 6, "MuteInBackground", "Mute when in the background");

    engine::Button* close = CreateButton("CloseButton", b, "Close");
    close->clickSound = engine::ClickSound::Back;
    // Anchored at the bottom centre, 220 wide and shifted by 120, the button spans 10 to 230;
    // Feedback mirrors it at -230 to -10.
    Place(*close, {0.5f, 0.0f}, {120.0f, 20.0f}, {220.0f, 60.0f});
    engine::Button* feedback = CreateButton("FeedbackButton", b, "Feedback");
    Place(*feedback, {0.5f, 0.0f}, {-120.0f, 20.0f}, {220.0f, 60.0f});
    // The feedback screen is built on the same canvas after the shade, and opening it leaves the
    // settings screen active.
    OpenWith(*feedback, *FeedbackScreen::Build(canvas));
    engine::GameObject* screen = shade->gameObject();
    // Hides the screen without destroying it, so the controls and their handlers are there when it
    // opens again.
    close->onClick.Add(screen, close, [screen] { screen->SetActive(false); });
    screen->SetActive(false);
    return screen;
}

// The screen goes on the canvas rather than into the pause panel, so it is sized by the whole
// canvas; only the button belongs to the panel.
void SettingsScreen::AddToPauseMenu(Transform* canvas, Transform* pausePanel) {
    engine::GameObject* screen = Build(canvas);
    engine::Button* open = CreateButton("SettingsButton", pausePanel, "Settings");
    Place(*open, {1.0f, 1.0f}, {-24.0f, -24.0f}, {200.0f, 60.0f});
    OpenWith(*open, *screen);
}

// Only activates the target and leaves the screen holding the button as it is. The handler keeps a
// plain pointer to the screen.
void SettingsScreen::OpenWith(engine::Button& button, engine::GameObject& screen) {
    engine::GameObject* shown = &screen;
    button.onClick.Add(shown, &button, [shown] { shown->SetActive(true); });
}

void SettingsScreen::BuildFpsDisplay() {
    // Sorted at 950, above the notification popup's 900.
    engine::GameObject* canvas = engine::DefaultControls::CreateCanvas("FrameRate", 950);
    auto* fps = canvas->AddComponent<NimboFPS>();
    engine::Text* label = CreateText("FpsDisplay", &canvas->transform(), "", 20.0f);
    Place(*label, {0.0f, 0.0f}, {10.0f, 8.0f}, {120.0f, 28.0f});
    label->color = {0.55f, 1.0f, 0.55f, 1.0f};
    fps->fpsDisplay = label;
    // Just the text is hidden; the canvas and its NimboFPS stay active, so the component can bring
    // the label back.
    label->gameObject()->SetActive(false);
}

} // namespace game
