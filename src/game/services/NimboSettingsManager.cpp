/*
 * Applies the player's settings and mirrors them in the preference store. Each setter does both,
 * so InitSettings restores everything by passing the stored values, or defaults, back through the
 * setters, at start and on each change of the active scene. The volume fields keep the player's
 * values even while the sound is muted; muting changes only what the mixer is sent.
 */
#include "game/services/NimboSettingsManager.h"

#include "engine/audio/AudioMixer.h"
#include "engine/camera/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PreferenceStore.h"
#include "game/services/NimboFPS.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

engine::PreferenceStore& Store() {
    return *engine::PreferenceStore::Instance();
}

} // namespace

// The volume must be above 0, as the logarithm of 0 is minus infinity; the clamping in the volume
// setters ensures that. Half volume is about -6 dB.
float NimboSettingsManager::VolumeToDecibels(float volume) {
    return 20.0f * std::log10(volume);
}

bool NimboSettingsManager::PostProcessing() const {
    return cameraData && cameraData->renderPostProcessing();
}

float NimboSettingsManager::RenderScale() const {
    return renderPipeline ? renderPipeline->renderScale() : kDefaultRenderScale;
}

void NimboSettingsManager::ApplyVolume(const char* parameter, float volume) {
    if (!audioMixer) return;
    // Both flags are needed to mute. The volume itself is left alone, so calling this again after
    // either flag clears brings the sound back.
    const bool muted = inBackground && muteInBackground;
    audioMixer->SetFloat(parameter, muted ? engine::AudioMixer::kSilentDecibels : VolumeToDecibels(volume));
}

void NimboSettingsManager::SetMusicVolume(float volume) {
    // NaN goes to the least volume too: the mixer never gets the logarithm of nothing.
    musicVolume = std::isnan(volume) ? kMinVolume : std::clamp(volume, kMinVolume, 1.0f);
    ApplyVolume(MusicVolumeKey, musicVolume);
    Store().SetFloat(MusicVolumeKey, musicVolume);
}

void NimboSettingsManager::SetSfxVolume(float volume) {
    // std::clamp is not meant for NaN, so that is tested first. A volume of 0 becomes 0.0001, and
    // 1.5 becomes 1.
    sfxVolume = std::isnan(volume) ? kMinVolume : std::clamp(volume, kMinVolume, 1.0f);
    ApplyVolume(SfxVolumeKey, sfxVolume);
    Store().SetFloat(SfxVolumeKey, sfxVolume);
}

void NimboSettingsManager::SetVibration(bool on) {
    vibration = on;
    Store().SetInt(VibrationKey, on ? 1 : 0);
}

void NimboSettingsManager::SetShowFps(bool on) {
    showFps = on;
    Store().SetInt(ShowFpsKey, on ? 1 : 0);
    if (NimboFPS* fps = NimboFPS::Instance()) fps->SetShow(on);
}

void NimboSettingsManager::SetPostProcessing(bool on) {
    // Looked up on each call because a scene change can bring another main camera;
    // PostProcessing() then reads the same one.
    cameraData = engine::Camera::main();
    if (cameraData) cameraData->SetRenderPostProcessing(on);
    Store().SetInt(PostProcessingKey, on ? 1 : 0);
}

void NimboSettingsManager::SetRenderScale(float scale) {
    if (renderPipeline) renderPipeline->SetRenderScale(scale);
    // Saves what the pipeline reports, not the argument, so a scale it has clamped is stored as
    // clamped.
    Store().SetFloat(RenderScaleKey, RenderScale());
}

void NimboSettingsManager::SetMuteInBackground(bool on) {
    muteInBackground = on;
    Store().SetInt(MuteInBackgroundKey, on ? 1 : 0);
    // Sending both volumes again makes the new choice take effect at once, even while in the
    // background.
    ApplyVolume(MusicVolumeKey, musicVolume);
    ApplyVolume(SfxVolumeKey, sfxVolume);
}

void NimboSettingsManager::InitSettings() {
    const engine::PreferenceStore& store = Store();
    // With nothing stored, the current field is the fallback, 0.8 on a first start, and the setter
    // then writes it to the store.
    SetMusicVolume(store.GetFloat(MusicVolumeKey, musicVolume));
    SetSfxVolume(store.GetFloat(SfxVolumeKey, sfxVolume));
    // For the switches only a stored 1 means on. With nothing stored, vibration and background
    // muting are on, the frame rate and post-processing off.
    SetVibration(store.GetInt(VibrationKey, 1) == 1);
    SetShowFps(store.GetInt(ShowFpsKey, 0) == 1);
    SetPostProcessing(store.GetInt(PostProcessingKey, 0) == 1);
    SetRenderScale(store.GetFloat(RenderScaleKey, kDefaultRenderScale));
    SetMuteInBackground(store.GetInt(MuteInBackgroundKey, 1) == 1);
}

void NimboSettingsManager::Awake() {
    if (!Claim(this, Duplicate::RemoveObject)) return;
    world().Scenes().DontDestroyOnLoad(*gameObject());
}

void NimboSettingsManager::Start() {
    InitSettings();
}

void NimboSettingsManager::OnEnable() {
    world().Scenes().activeSceneChanged.Add(this, &NimboSettingsManager::SceneManager_activeSceneChanged);
}

void NimboSettingsManager::OnDisable() {
    world().Scenes().activeSceneChanged.Remove(this, &NimboSettingsManager::SceneManager_activeSceneChanged);
}

void NimboSettingsManager::OnDestroy() {
    Release(this);
}

// The new scene's camera gets the post-processing.
void NimboSettingsManager::SceneManager_activeSceneChanged(const engine::Scene&, const engine::Scene&) {
    InitSettings();
}

void NimboSettingsManager::OnApplicationPause(bool paused) {
    // Recorded even when background muting is off, so that SetMuteInBackground can act on it
    // later.
    inBackground = paused;
    ApplyVolume(MusicVolumeKey, musicVolume);
    ApplyVolume(SfxVolumeKey, sfxVolume);
}

} // namespace game
