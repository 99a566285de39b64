#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Slider;
class Toggle;
} // namespace engine

namespace game {

// The settings screen: binds its sliders and toggles to the settings while it is shown. The
// volume sliders count in steps; the render-scale slider shows the scale times ten.
class NimboSettingsMenu : public engine::Component {
public:
    // Authored, each optional
    engine::Ref<engine::Slider> sfxSlider;
    engine::Ref<engine::Slider> musicSlider;
    int sfxSliderSteps = 20;
    int musicSliderSteps = 20;
    engine::Ref<engine::Toggle> showFpsToggle;
    engine::Ref<engine::Toggle> postProcessingToggle;
    engine::Ref<engine::Toggle> vibrationToggle;
    engine::Ref<engine::Slider> renderScaleSlider;
    engine::Ref<engine::Toggle> muteInBackgroundToggle; // the desktop's own

    void OnEnable() override;
    void OnDisable() override;

private:
    void SfxSlider_OnValueChanged(float value);
    void MusicSlider_OnValueChanged(float value);
    void ShowFpsToggle_OnValueChanged(bool on);
    void PostProcessingToggle_OnValueChanged(bool on);
    void VibrationToggle_OnValueChanged(bool on);
    void RenderScaleSlider_OnValueChanged(float value);
    void MuteInBackgroundToggle_OnValueChanged(bool on);
};

} // namespace game
