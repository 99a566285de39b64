/*
 * Checks that player settings move correctly between the save, the settings manager and the parts
 * they control: mixer, camera, render pipeline and vibrator. Volumes are kept as fractions and
 * reach the mixer as decibels, 20 * log10(volume), so 0.8 becomes about -1.938. Menu sliders and
 * toggles work on top of the manager and change settings through it. The last tests let a measured
 * frame rate choose the render scale on the first attempt of the first level. Values that a test
 * wants loaded must be in the store before StartSettings runs.
 */
#include "game/services/AutoQualityAdjustment.h"
#include "game/services/NimboSettingsManager.h"
#include "game/services/NimboSettingsMenu.h"
#include "game/services/NimboSlider.h"
#include "game/services/NimboVibrator.h"

#include "AnalyticsFixture.h"
#include "engine/audio/AudioMixer.h"
#include "engine/camera/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/core/LevelDataHolder.h"
#include "game/services/NimboEventManager.h"
#include "platform/vibrator/Vibrator.h"

#include <algorithm>

using namespace game;

namespace {

class NimboSettingsTest : public AnalyticsFixture {
protected:
    NimboSettingsTest() {
        // The mixer has to know both parameters before the settings manager sets them, and
        // Decibels fails for one that is not exposed.
        mixer.ExposeParameter(NimboSettingsManager::MusicVolumeKey);
        mixer.ExposeParameter(NimboSettingsManager::SfxVolumeKey);
    }

    // Starts the manager as a scene would. The camera carries the main camera tag so that
    // Camera::main finds it, and the mixer and pipeline are assigned before the tick in which the
    // loaded settings are expected to reach them.
    NimboSettingsManager& StartSettings() {
        engine::GameObject* camera = world.CreateGameObject("Main Camera");
        camera->SetTag(engine::Camera::kMainCameraTag);
        camera->AddComponent<engine::Camera>();
        settings = Create<NimboSettingsManager>("SettingsManager");
        settings->audioMixer = &mixer;
        settings->renderPipeline = &pipeline;
        world.Tick(0.02f);
        return *settings;
    }

    float Decibels(const char* parameter) const {
        // Starts at a value that the tests never expect, so a read that leaves it untouched cannot
        // pass for a result.
        float decibels = 1.0f;
        EXPECT_TRUE(mixer.GetFloat(parameter, decibels));
        return decibels;
    }

    engine::AudioMixer mixer;
    engine::RenderPipeline pipeline;
    NimboSettingsManager* settings = nullptr;
};

} // namespace

TEST_F(NimboSettingsTest, AFreshInstallHasTheDefaultsAppliedAndStored) {
    NimboSettingsManager& s = StartSettings();
    EXPECT_FLOAT_EQ(s.MusicVolume(), 0.8f);
    EXPECT_FLOAT_EQ(s.SfxVolume(), 0.8f);
    EXPECT_NEAR(Decibels("MusicVolume"), -1.938f, 0.001f);
    EXPECT_NEAR(Decibels("SfxVolume"), -1.938f, 0.001f);
    EXPECT_TRUE(s.Vibration());
    EXPECT_FALSE(s.ShowFps());
    EXPECT_FALSE(s.PostProcessing());
    EXPECT_FLOAT_EQ(s.RenderScale(), 0.8f);
    EXPECT_FLOAT_EQ(pipeline.renderScale(), 0.8f);
    // The fallback passed to each read differs from the expected value, so these lines fail if the
    // default was applied but never written to the store.
    EXPECT_FLOAT_EQ(store->GetFloat("MusicVolume", 0.0f), 0.8f);
    EXPECT_EQ(store->GetInt("Vibration", 0), 1);
    EXPECT_EQ(store->GetInt("PostProcessing", 1), 0);
    EXPECT_FLOAT_EQ(store->GetFloat("RenderScale", 0.0f), 0.8f);
}

TEST_F(NimboSettingsTest, StoredValuesComeBackAndReachTheMixerCameraAndPipeline) {
    store->SetFloat("MusicVolume", 0.25f);
    // Above the range, so it comes back as 1.0, which is 0 dB.
    store->SetFloat("SfxVolume", 3.0f);
    store->SetInt("Vibration", 0);
    store->SetInt("PostProcessing", 1);
    // Below what the pipeline accepts. The pipeline raises it to its minimum, and that result is
    // written back over the 0.05.
    store->SetFloat("RenderScale", 0.05f);
    NimboSettingsManager& s = StartSettings();
    EXPECT_NEAR(Decibels("MusicVolume"), -12.041f, 0.001f);
    EXPECT_FLOAT_EQ(s.SfxVolume(), 1.0f) << "clamped";
    EXPECT_FLOAT_EQ(Decibels("SfxVolume"), 0.0f);
    EXPECT_FALSE(s.Vibration());
    EXPECT_TRUE(engine::Camera::main()->renderPostProcessing());
    EXPECT_FLOAT_EQ(store->GetFloat("RenderScale", 0.0f), engine::RenderPipeline::kMinRenderScale)
        << "the pipeline's clamped value is what is kept";
}

TEST_F(NimboSettingsTest, PostProcessingFollowsTheSettingIntoTheNextScene) {
    NimboSettingsManager& s = StartSettings();
    s.SetPostProcessing(true);
    // The new scene brings its own camera, which knows nothing of the setting. The manager
    // outlives the load and has to apply it again.
    world.Scenes().Register("Next", [this] {
        engine::GameObject* camera = world.CreateGameObject("Main Camera");
        camera->SetTag(engine::Camera::kMainCameraTag);
        camera->AddComponent<engine::Camera>();
    });
    world.Scenes().LoadScene("Next");
    world.Tick(0.02f);
    ASSERT_EQ(NimboSettingsManager::Instance(), &s) << "the settings survive the load";
    EXPECT_TRUE(engine::Camera::main()->renderPostProcessing());
    EXPECT_TRUE(s.PostProcessing());
}

TEST_F(NimboSettingsTest, VolumeSlidersSetTheirStepsAsVolumes) {
    StartSettings();
    engine::GameObject* canvas = engine::DefaultControls::CreateCanvas("Canvas");
    engine::Slider* slider = engine::DefaultControls::CreateSlider("Effects", &canvas->transform());
    // With whole numbers on, the menu turns the slider into 20 steps, each worth 0.05 of volume.
    slider->SetWholeNumbers(true);
    auto* menu = canvas->AddComponent<NimboSettingsMenu>();
    menu->sfxSlider = slider;
    // The menu was enabled when it was added, before it had a slider. Switching it off and on
    // makes it read the field, show the current volume and listen to the slider.
    menu->OnDisable();
    menu->OnEnable();
    EXPECT_FLOAT_EQ(slider->maxValue(), 20.0f);
    EXPECT_FLOAT_EQ(slider->value(), 16.0f) << "0.8 of 20 steps";
    struct Case {
        float step;
        float volume;
        float decibels;
    };
    for (const Case& c :
         {Case{0.0f, 0.0001f, -80.0f}, Case{10.0f, 0.5f, -6.0206f}, Case{20.0f, 1.0f, 0.0f}}) {
        slider->SetValue(c.step);
        EXPECT_FLOAT_EQ(settings->SfxVolume(), c.volume) << c.step;
        EXPECT_NEAR(Decibels("SfxVolume"), c.decibels, 0.001f) << c.step;
        EXPECT_FLOAT_EQ(store->GetFloat("SfxVolume", -1.0f), c.volume) << c.step;
    }
}

TEST_F(NimboSettingsTest, TogglesAndTheRenderScaleSliderSetTheirSettings) {
    StartSettings();
    engine::GameObject* canvas = engine::DefaultControls::CreateCanvas("Canvas");
    auto* menu = canvas->AddComponent<NimboSettingsMenu>();
    menu->vibrationToggle = engine::DefaultControls::CreateToggle("Vibration", &canvas->transform(), "");
    menu->renderScaleSlider = engine::DefaultControls::CreateSlider("Scale", &canvas->transform());
    // With a maximum of 10 the slider counts in tenths: a scale of 0.8 shows as 8, and setting 6
    // gives 0.6.
    menu->renderScaleSlider->SetMaxValue(10.0f);
    menu->OnDisable();
    menu->OnEnable();
    EXPECT_TRUE(menu->vibrationToggle->isOn());
    EXPECT_FLOAT_EQ(menu->renderScaleSlider->value(), 8.0f);
    menu->vibrationToggle->Press();
    menu->renderScaleSlider->SetValue(6.0f);
    EXPECT_EQ(store->GetInt("Vibration", 1), 0);
    EXPECT_FLOAT_EQ(pipeline.renderScale(), 0.6f);
    menu->OnDisable();
    // This flips the toggle back on, but OnDisable has removed the menu's listeners, so the store
    // must still say 0.
    menu->vibrationToggle->Press();
    EXPECT_EQ(store->GetInt("Vibration", 1), 0) << "a closed menu no longer sets anything";
}

TEST_F(NimboSettingsTest, WithVibrationOffAHitDoesNotVibrate) {
    platform::RecordingVibrator vibrator;
    NimboSettingsManager& s = StartSettings();
    NimboVibrator::Vibrate(52);
    // Shows that the hit does vibrate while the setting is on; without this the unchanged count
    // further down would prove nothing.
    EXPECT_EQ(vibrator.count, 1);
    s.SetVibration(false);
    NimboVibrator::Vibrate(52);
    EXPECT_EQ(vibrator.count, 1);
}

TEST_F(NimboSettingsTest, TheWindowInTheBackgroundMutesUnlessThePlayerKeepsTheSound) {
    NimboSettingsManager& s = StartSettings();
    world.SendApplicationPause(true);
    // Pausing changes the mixer alone. The stored volume stays at 0.8, and that is where the level
    // comes from when the window returns.
    EXPECT_FLOAT_EQ(Decibels("MusicVolume"), -80.0f);
    EXPECT_FLOAT_EQ(Decibels("SfxVolume"), -80.0f);
    EXPECT_FLOAT_EQ(store->GetFloat("MusicVolume", 0.0f), 0.8f) << "the setting itself stays";
    world.SendApplicationPause(false);
    EXPECT_NEAR(Decibels("MusicVolume"), -1.938f, 0.001f);
    // With this off, a pause leaves the volumes as they are.
    s.SetMuteInBackground(false);
    world.SendApplicationPause(true);
    EXPECT_NEAR(Decibels("SfxVolume"), -1.938f, 0.001f);
}

TEST_F(NimboSettingsTest, TheSliderCompanionShowsTheMinimumIconOnlyAtTheMinimum) {
    engine::GameObject* canvas = engine::DefaultControls::CreateCanvas("Canvas");
    engine::Slider* slider = engine::DefaultControls::CreateSlider("Music", &canvas->transform());
    engine::GameObject* minIcon = world.CreateGameObject("Min", &canvas->transform());
    engine::GameObject* maxIcon = world.CreateGameObject("Max", &canvas->transform());
    // Starts away from the minimum so that the step to 0 below is a real change, which the
    // companion has to notice.
    slider->SetValue(0.5f);
    auto* companion = slider->gameObject()->AddComponent<NimboSlider>();
    companion->minIcon = minIcon;
    companion->maxIcon = maxIcon;
    std::vector<float> atMinimum;
    companion->OnMinValue.Add(companion, companion, [&](float v) { atMinimum.push_back(v); });
    slider->SetValue(0.0f);
    EXPECT_TRUE(minIcon->activeSelf());
    EXPECT_FALSE(maxIcon->activeSelf());
    // The event came once, with the slider's value.
    EXPECT_EQ(atMinimum, std::vector<float>{0.0f});
    slider->SetValue(0.3f);
    EXPECT_FALSE(minIcon->activeSelf());
    EXPECT_TRUE(maxIcon->activeSelf());
}

namespace {

// Each pair holds the frame rate to simulate and the render scale expected from it.
class AutoQualityTest : public NimboSettingsTest,
                        public testing::WithParamInterface<std::pair<float, float>> {};

} // namespace

// Frames per second measured, and the render scale that follows.
TEST_P(AutoQualityTest, TheFirstLevelsFrameRatePicksTheRenderScale) {
    const auto [fps, scale] = GetParam();
    // The measurement depends on what is made here: the event manager takes the report, the level
    // data says that this is the first attempt of level 0, and the settings manager applies and
    // stores the scale. They are therefore in place before the adjustment component.
    Create<Nimbo::NimboEventManager>("Tracking");
    Create<LevelDataHolder>("LevelData")->SetLevelData(0, 1, 1);
    StartSettings();
    Create<AutoQualityAdjustment>("AutoQuality");
    // Each tick lasts one frame of the simulated rate, such as 0.04 s at 25 frames per second.
    // Running to 3.5 s leaves time for the measurement to finish.
    while (world.time() < 3.5f)
        world.Tick(1.0f / fps);
    EXPECT_FLOAT_EQ(pipeline.renderScale(), scale);
    EXPECT_FLOAT_EQ(store->GetFloat("RenderScale", 0.0f), scale);
    const auto reported =
        std::count_if(game.designEvents.begin(), game.designEvents.end(),
                      [](const auto& e) { return e.event.find(":InitFPS:") != std::string::npos; });
    // Exactly one report means that the measurement ran and did not repeat. This matters most at
    // 29 frames per second, where the expected scale equals the default of 0.8 and would look the
    // same if nothing had happened.
    EXPECT_EQ(reported, 1);
}

// One rate for each outcome: lower the scale, keep the default, or raise it to full. Moving a
// limit between these rates needs a new pair close to it, as these three do not pin down where the
// limits lie.
INSTANTIATE_TEST_SUITE_P(FramesPerSecond, AutoQualityTest,
                         testing::Values(std::pair{25.0f, 0.6f}, std::pair{29.0f, 0.8f},
                                         std::pair{45.0f, 1.0f}));

TEST_F(NimboSettingsTest, LaterLevelsAndAttemptsAreNotMeasured) {
    Create<LevelDataHolder>("LevelData")->SetLevelData(0, 1, 1);
    // The same level started a second time counts as attempt 2, which is enough to rule out
    // measuring. The component then switches itself off by the first tick.
    LevelDataHolder::Instance()->SetLevelData(0, 1, 1);
    StartSettings();
    auto* quality = Create<AutoQualityAdjustment>("AutoQuality");
    world.Tick(0.02f);
    EXPECT_FALSE(quality->enabled()) << "the second attempt";
}
