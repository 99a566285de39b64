#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"

namespace engine {
class AudioMixer;
class Camera;
class RenderPipeline;
class Scene;
} // namespace engine

namespace game {

// The player's settings: music and effects volume, vibration, the frame-rate read-out,
// post-processing and render scale, applied to the mixer, the main camera and the render
// pipeline and kept in the save. Applied at start and again after every scene change. On a desktop
// the sound also goes quiet while the window is in the background, unless the player keeps it.
// Lives for the whole app; a later one removes its whole object.
class NimboSettingsManager : public engine::Component, public engine::Singleton<NimboSettingsManager> {
public:
    static constexpr const char* MusicVolumeKey = "MusicVolume";
    static constexpr const char* SfxVolumeKey = "SfxVolume";
    static constexpr const char* VibrationKey = "Vibration";
    static constexpr const char* ShowFpsKey = "ShowFps";
    static constexpr const char* PostProcessingKey = "PostProcessing";
    static constexpr const char* RenderScaleKey = "RenderScale";
    static constexpr const char* MuteInBackgroundKey = "MuteInBackground";
    static constexpr float kMinVolume = 0.0001f;
    static constexpr float kDefaultVolume = 0.8f;
    static constexpr float kDefaultRenderScale = 0.8f;

    // Authored: the mixer with the exposed "MusicVolume" and "SfxVolume", and the render
    // pipeline whose scale is set.
    engine::AudioMixer* audioMixer = nullptr;
    engine::RenderPipeline* renderPipeline = nullptr;

    // 20·log10 of a volume: 1 is 0 dB, the least volume -80 dB.
    static float VolumeToDecibels(float volume);

    float MusicVolume() const { return musicVolume; }
    float SfxVolume() const { return sfxVolume; }
    bool ShowFps() const { return showFps; }
    bool Vibration() const { return vibration; }
    // The main camera's flag.
    bool PostProcessing() const;
    // The pipeline's value, after its own clamping.
    float RenderScale() const;
    bool MuteInBackground() const { return muteInBackground; }

    void SetMusicVolume(float volume);
    void SetSfxVolume(float volume);
    void SetVibration(bool on);
    void SetShowFps(bool on);
    void SetPostProcessing(bool on);
    void SetRenderScale(float scale);
    void SetMuteInBackground(bool on);
    // Every stored value again through its setter.
    void InitSettings();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void SceneManager_activeSceneChanged(const engine::Scene& previous, const engine::Scene& next);
    // The volume to the mixer, silent while muted in the background.
    void ApplyVolume(const char* parameter, float volume);

    float musicVolume = kDefaultVolume;
    float sfxVolume = kDefaultVolume;
    bool showFps = false;
    bool vibration = true;
    bool muteInBackground = true;
    bool inBackground = false;
    engine::Ref<engine::Camera> cameraData; // the main camera post-processing was last set on
};

} // namespace game
