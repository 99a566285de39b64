/*
 * Keeps the settings widgets and the settings manager in step while the menu is enabled. OnEnable
 * attaches a change handler to each widget that is present and then shows the stored value; after
 * that a change reaches the handler, which passes it to the matching setter. OnDisable detaches
 * the same handlers. Volumes and render scale are multiplied up for their sliders and divided
 * again on the way back, so both directions must use the same factor.
 */
#include "game/services/NimboSettingsMenu.h"

#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/services/NimboSettingsManager.h"

#include <algorithm>

namespace game {

namespace {

constexpr float kRenderScaleSteps = 10.0f;

// Looked up on each use rather than kept, because the manager may be absent; callers check for
// null and then do nothing.
NimboSettingsManager* Settings() {
    return NimboSettingsManager::Instance();
}

} // namespace

void NimboSettingsMenu::OnEnable() {
    NimboSettingsManager* settings = Settings();
    // Without settings there is no value to show, so no handler is attached and the widgets stay
    // as they were.
    if (!settings) return;
    if (sfxSlider) {
        // The maximum comes first: before the handler, so that adjusting the range cannot store a
        // volume the player did not choose, and before SetValue, so that the value is set against
        // the new range. A volume of 0.5 with 20 steps is set as 10.
        sfxSlider->SetMaxValue(static_cast<float>(sfxSliderSteps));
        sfxSlider->onValueChanged.Add(this, &NimboSettingsMenu::SfxSlider_OnValueChanged);
        sfxSlider->SetValue(settings->SfxVolume() * static_cast<float>(sfxSliderSteps));
    }
    if (musicSlider) {
        musicSlider->SetMaxValue(static_cast<float>(musicSliderSteps));
        musicSlider->onValueChanged.Add(this, &NimboSettingsMenu::MusicSlider_OnValueChanged);
        musicSlider->SetValue(settings->MusicVolume() * static_cast<float>(musicSliderSteps));
    }
    if (showFpsToggle) {
        showFpsToggle->onValueChanged.Add(this, &NimboSettingsMenu::ShowFpsToggle_OnValueChanged);
        showFpsToggle->SetIsOn(settings->ShowFps());
    }
    if (vibrationToggle) {
        vibrationToggle->onValueChanged.Add(this, &NimboSettingsMenu::VibrationToggle_OnValueChanged);
        vibrationToggle->SetIsOn(settings->Vibration());
    }
    if (postProcessingToggle) {
        postProcessingToggle->onValueChanged.Add(this,
                                                 &NimboSettingsMenu::PostProcessingToggle_OnValueChanged);
        postProcessingToggle->SetIsOn(settings->PostProcessing());
    }
    if (renderScaleSlider) {
        renderScaleSlider->onValueChanged.Add(this, &NimboSettingsMenu::RenderScaleSlider_OnValueChanged);
        // A scale of 0.8 is shown as 8. Unlike for the volume sliders, no maximum is set here, so
        // the slider's own range must already suit the scale times ten.
        renderScaleSlider->SetValue(settings->RenderScale() * kRenderScaleSteps);
    }
    if (muteInBackgroundToggle) {
        muteInBackgroundToggle->onValueChanged.Add(this,
                                                   &NimboSettingsMenu::MuteInBackgroundToggle_OnValueChanged);
        muteInBackgroundToggle->SetIsOn(settings->MuteInBackground());
    }
}

// Each Remove names the same object and method as its Add in OnEnable; a mismatch would leave the
// handler attached while the menu is hidden. The settings are not consulted, so this also runs
// after an OnEnable that returned early and attached nothing.
void NimboSettingsMenu::OnDisable() {
    if (sfxSlider) sfxSlider->onValueChanged.Remove(this, &NimboSettingsMenu::SfxSlider_OnValueChanged);
    if (musicSlider) musicSlider->onValueChanged.Remove(this, &NimboSettingsMenu::MusicSlider_OnValueChanged);
    if (showFpsToggle)
        showFpsToggle->onValueChanged.Remove(this, &NimboSettingsMenu::ShowFpsToggle_OnValueChanged);
    if (vibrationToggle)
        vibrationToggle->onValueChanged.Remove(this, &NimboSettingsMenu::VibrationToggle_OnValueChanged);
    if (postProcessingToggle)
        postProcessingToggle->onValueChanged.Remove(this,
                                                    &NimboSettingsMenu::PostProcessingToggle_OnValueChanged);
    if (renderScaleSlider)
        renderScaleSlider->onValueChanged.Remove(this, &NimboSettingsMenu::RenderScaleSlider_OnValueChanged);
    if (muteInBackgroundToggle)
        muteInBackgroundToggle->onValueChanged.Remove(
            this, &NimboSettingsMenu::MuteInBackgroundToggle_OnValueChanged);
}

// Turns steps back into a volume, 10 of 20 giving 0.5, and raises anything lower than kMinVolume
// to that floor. The step count is the divisor, so it must not be 0.
void NimboSettingsMenu::SfxSlider_OnValueChanged(float value) {
    if (NimboSettingsManager* settings = Settings())
        settings->SetSfxVolume(
            std::max(value / static_cast<float>(sfxSliderSteps), NimboSettingsManager::kMinVolume));
}

// Same conversion as SfxSlider_OnValueChanged but with its own step count, so the two sliders can
// be divided differently.
void NimboSettingsMenu::MusicSlider_OnValueChanged(float value) {
    if (NimboSettingsManager* settings = Settings())
        settings->SetMusicVolume(
            std::max(value / static_cast<float>(musicSliderSteps), NimboSettingsManager::kMinVolume));
}

void NimboSettingsMenu::ShowFpsToggle_OnValueChanged(bool on) {
    if (NimboSettingsManager* settings = Settings()) settings->SetShowFps(on);
}

void NimboSettingsMenu::PostProcessingToggle_OnValueChanged(bool on) {
    if (NimboSettingsManager* settings = Settings()) settings->SetPostProcessing(on);
}

void NimboSettingsMenu::VibrationToggle_OnValueChanged(bool on) {
    if (NimboSettingsManager* settings = Settings()) settings->SetVibration(on);
}

// Undoes the factor used in OnEnable, 8 becoming 0.8; no lower bound is applied here, unlike for
// the volumes.
void NimboSettingsMenu::RenderScaleSlider_OnValueChanged(float value) {
    if (NimboSettingsManager* settings = Settings()) settings->SetRenderScale(value / kRenderScaleSteps);
}

void NimboSettingsMenu::MuteInBackgroundToggle_OnValueChanged(bool on) {
    if (NimboSettingsManager* settings = Settings()) settings->SetMuteInBackground(on);
}

} // namespace game
