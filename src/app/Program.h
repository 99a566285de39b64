#pragma once

#include "app/CommandLine.h"
#include "app/FrameStats.h"
#include "app/ScenarioRunner.h"
#include "app/Timeline.h"

#include <memory>
#include <optional>

namespace engine {
class World;
class PreferenceStore;
class Window;
class Renderer;
} // namespace engine

namespace platform {
class LocalAnalytics;
class LocalAdMediation;
class NetworkTime;
class Vibrator;
class DeviceScreen;
class FormPoster;
class Browser;
} // namespace platform

namespace game {
struct GameContent;
}

namespace app {

// The scrapdrive program: one run of the game, windowed or headless, until the player quits or
// the asked-for game time has passed.
class Program {
public:
    static int Main(int argc, char** argv);

    explicit Program(Options options);
    ~Program();
    int Run();

private:
    bool Setup();
    bool LoadContent();
    void OpenScreen();
    bool OpenSound();
    void StartAds();
    void RegisterScenes();
    bool StartFirstScene();
    bool LoadScenario();
    bool OpenFrameStats();
    void Frame(float dt);
    float NextFrameDelta();
    void TakeScreenshotWhenDue();
    bool ShouldStop() const;
    static bool RunEnded();
    // False, with a message, when the summary could not be written whole.
    bool WriteSummary(double wallSeconds);

    Options options_;
    std::unique_ptr<engine::PreferenceStore> store_;
    std::unique_ptr<platform::LocalAnalytics> analytics_;
    std::unique_ptr<platform::LocalAdMediation> ads_;
    std::unique_ptr<platform::NetworkTime> networkTime_;
    std::unique_ptr<platform::Vibrator> vibrator_;
    std::unique_ptr<platform::DeviceScreen> screen_;
    std::unique_ptr<platform::FormPoster> formPoster_;
    std::unique_ptr<platform::Browser> browser_;
    std::unique_ptr<game::GameContent> content_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::Renderer> offscreen_;
    std::optional<ScenarioRunner> scenario_;
    std::optional<FrameStats> frameStats_;
    std::optional<Timeline> timeline_;
    double lastFrameAt_ = 0.0;
    bool screenshotTaken_ = false;
    bool quit_ = false;
    int exitStatus_ = 0;
};

} // namespace app
