#include "app/Program.h"

#include "app/Autopilot.h"
#include "app/EffectsBench.h"
#include "app/GarageAutopilot.h"
#include "app/KeyboardStick.h"
#include "app/PrefsCommand.h"
#include "app/Showroom.h"
#include "app/Summary.h"
#include "app/WindowPlacement.h"
#include "app/balance/BalanceCommand.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PreferenceStore.h"
#include "engine/text/Escape.h"
#include "engine/text/NumberFormat.h"
#include "game/content/ContentLoader.h"
#include "game/content/GameContent.h"
#include "game/core/GameAudio.h"
#include "game/core/GameController.h"
#include "game/core/GameLayers.h"
#include "game/core/LevelDataHolder.h"
#include "game/scenes/GarageScene.h"
#include "game/scenes/InGameScene.h"
#include "game/scenes/PersistentServices.h"
#include "platform/ads/LocalAdMediation.h"
#include "platform/analytics/LocalAnalytics.h"
#include "platform/browser/Browser.h"
#include "platform/joystick/Joystick.h"
#include "platform/nettime/DaytimeClient.h"
#include "platform/nettime/LocalClockTime.h"
#include "platform/screen/DeviceScreen.h"
#include "platform/vibrator/Vibrator.h"
#include "platform/web/CurlFormPoster.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace app {

namespace {
constexpr unsigned defaultSeed = 20261223u;
constexpr float defaultFrameDt = 1.0f / 60.0f;
// A window's frame catches up at most three fixed steps: below about 17 frames a second the game
// slows down rather than running more steps, which would make the next frame slower still.
constexpr float longestWindowFrame = 0.06f;
// Every level is played as stage 1; the garage never starts another.
constexpr int stagesPerLevel = 1;

// One line on standard error, outside input in it made harmless.
void Complain(const std::string& message) {
    std::cerr << "scrapdrive: " << engine::EscapeControlCharacters(message) << "\n";
}

double WallNow() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

int Program::Main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = ParseCommandLine(args);
    if (!parsed.error.empty()) {
        Complain(parsed.error);
        std::cerr << Usage();
        return 2;
    }
    Options options = std::move(parsed.options);
    if (options.help) {
        std::cout << Usage();
        return 0;
    }
    if (options.profile.empty()) options.profile = DefaultProfileFolder();
    if (options.data.empty()) options.data = DefaultDataFolder(argv[0]);
    if (options.prefs) return RunPrefsCommand(options.prefsArgs, options.profile, std::cout, std::cerr);
    if (options.balance) return RunBalanceCommand(options.balanceArgs, options.data, std::cout, std::cerr);
    try {
        return Program(std::move(options)).Run();
    } catch (const engine::StoreError& e) {
        // The save went bad while playing (disk full, file damaged): stop rather than lose writes.
        Complain(e.what());
        return 1;
    }
}

Program::Program(Options options) : options_(std::move(options)) {}

Program::~Program() {
    world_.reset();
    window_.reset();
    ads_.reset();
    analytics_.reset();
    engine::Log::SetFile({});
}

bool Program::Setup() {
    try {
        store_ = engine::PreferenceStore::Open(options_.profile);
    } catch (const engine::StoreError& e) {
        Complain(e.what());
        return false;
    }
    engine::Log::SetFile(options_.profile / "log.txt");
    engine::Random::InitState(options_.seed.value_or(defaultSeed));
    game::GameLayers::Define();
    if (!LoadContent()) return false;
    analytics_ = std::make_unique<platform::LocalAnalytics>(options_.profile);
    vibrator_ = std::make_unique<platform::ControllerVibrator>();
    screen_ = std::make_unique<platform::DesktopScreen>();
    world_ = std::make_unique<engine::World>();
    OpenScreen();
    if (window_) world_->SetMaximumDeltaTime(longestWindowFrame);
    if (!OpenSound()) return false;
    StartAds();
    // Headless runs keep off the network unless the profile names a time server.
    if (options_.headless && !std::filesystem::exists(options_.profile / platform::DaytimeServer::FileName))
        networkTime_ = std::make_unique<platform::LocalClockTime>();
    else
        networkTime_ =
            std::make_unique<platform::DaytimeClient>(platform::DaytimeServer::Read(options_.profile));
    formPoster_ = std::make_unique<platform::CurlFormPoster>();
    // Headless runs never start a browser; they keep the pages they were asked to open.
    if (options_.headless)
        browser_ = std::make_unique<platform::RecordingBrowser>();
    else
        browser_ = std::make_unique<platform::SystemBrowser>();
    formPoster_->formLink = platform::CurlFormPoster::ReadFormLink(options_.profile);
    RegisterScenes();
    return true;
}

// The speakers in a window, the WAV file when asked for one; headless runs mix nothing otherwise.
bool Program::OpenSound() {
    auto& audio = world_->System<engine::AudioSystem>();
    game::GameAudio::Define(audio, *content_->sounds);
    if (!options_.audioOut.empty()) {
        auto file = std::make_unique<engine::NullAudioOutput>(audio.voices());
        if (!file->WriteTo(options_.audioOut)) {
            std::cerr << "scrapdrive: cannot write the sound to " << options_.audioOut.string() << "\n";
            return false;
        }
        audio.SetOutput(std::move(file));
    } else if (!options_.headless) {
        std::string reason;
        std::unique_ptr<engine::AudioOutput> speakers = engine::OpenAudioDevice(audio.voices(), reason);
        if (!speakers) std::cerr << "scrapdrive: no sound (" << reason << "), playing on in silence\n";
        audio.SetOutput(std::move(speakers));
    }
    return true;
}

bool Program::LoadContent() {
    game::ContentLoadResult loaded = game::ContentLoader::LoadFolder(options_.data);
    if (!loaded.content) {
        Complain("broken content: " + loaded.error->Message());
        return false;
    }
    content_ = std::move(loaded.content);
    return true;
}

void Program::OpenScreen() {
    auto& render = world_->System<engine::RenderSystem>();
    const auto font = options_.data / engine::shippedFontFile;
    std::string reason;
    if (!options_.headless) {
        engine::WindowOptions windowOptions;
        windowOptions.title = "Scrapdrive";
        windowOptions.fontFile = font;
        windowOptions.keepLastFrame = !options_.screenshot.empty();
        WindowPlacement::Restore(windowOptions);
        window_ = engine::CreateWindowRenderer(windowOptions, reason);
        if (window_) {
            render.SetRenderer(&window_->renderer());
            return;
        }
        Complain("no window (" + reason + "), running headless");
        options_.headless = true;
    }
    // Headless screenshots draw into memory.
    if (!options_.screenshot.empty()) {
        offscreen_ = engine::CreateOffscreenRenderer({1280.0f, 720.0f}, font, reason);
        if (offscreen_)
            render.SetRenderer(offscreen_.get());
        else
            engine::Log::Warning("Program: no screenshots: " + reason);
    }
}

// The simulated ad network; a headless run watches its videos at once.
void Program::StartAds() {
    platform::AdSettings settings = platform::AdSettings::Read(options_.profile, options_.headless);
    const platform::AdAppKeys keys = settings.appKeys;
    ads_ = std::make_unique<platform::LocalAdMediation>(std::move(settings));
    ads_->appKeys = keys;
}

void Program::RegisterScenes() {
    Showroom::Register(world_->Scenes());
    EffectsBench::Register(world_->Scenes());
    const game::InGameScene::Options sceneOptions{options_.debug};
    world_->Scenes().Register(game::InGameScene::Name, [this, sceneOptions] {
        game::InGameScene::Build(*content_, sceneOptions);
        // The driver: the built-in one, or the player's keys and game-pad beside the touch stick.
        if (options_.autopilot)
            world_->CreateGameObject("Autopilot")->AddComponent<Autopilot>();
        else
            world_->CreateGameObject("KeyboardStick")->AddComponent<KeyboardStick>();
    });
    world_->Scenes().Register(game::GarageScene::Name, [this] {
        game::GarageScene::Build(*content_);
        if (options_.autopilot) world_->CreateGameObject("GarageAutopilot")->AddComponent<GarageAutopilot>();
    });
}

bool Program::LoadScenario() {
    if (options_.script.empty()) return true;
    ScenarioCallbacks callbacks;
    callbacks.setJoystick = [this](engine::Vector2 direction) {
        auto* joystick = world_->FindObjectOfType<platform::Joystick>();
        if (joystick) joystick->SetDirection(direction);
        // A scripted stick takes the wheel from the autopilot, which still makes the choices.
        if (auto* pilot = world_->FindObjectOfType<Autopilot>()) pilot->LeaveStickToScript();
        return joystick != nullptr;
    };
    callbacks.summaryJson = [this] { return BuildSummary(*world_, 0.0); };
    callbacks.requestQuit = [this] { quit_ = true; };
    std::string error;
    scenario_ = ScenarioRunner::Load(options_.script, std::move(callbacks), error);
    if (!scenario_) Complain(error);
    return scenario_.has_value();
}

bool Program::OpenFrameStats() {
    if (!options_.frameStats.empty() && !frameStats_.emplace().Open(options_.frameStats)) {
        Complain("cannot write the frame stats to " + options_.frameStats.string());
        return false;
    }
    if (!options_.timeline.empty() && !timeline_.emplace().Open(options_.timeline)) {
        Complain("cannot write the timeline to " + options_.timeline.string());
        return false;
    }
    return true;
}

bool Program::StartFirstScene() {
    if (!options_.scene.empty()) {
        if (!world_->Scenes().Has(options_.scene)) {
            Complain("no scene named " + options_.scene);
            return false;
        }
        world_->Scenes().LoadScene(options_.scene);
        return true;
    }
    game::PersistentServices::Create(*content_);
    // Without a level to play the player starts in the garage, whose setup asks for consent.
    if (!options_.level && !options_.stage && !options_.vehicle) {
        world_->Scenes().LoadScene(game::GarageScene::Name);
        return true;
    }
    // What the garage does before a level: the services if consent was given, the level data,
    // then the level.
    game::PersistentServices::StartServicesIfAccepted();
    analytics_->App().WaitForDependencyChecks();
    const int level = options_.level.value_or(0);
    const int stage = options_.stage.value_or(1);
    const int vehicle = options_.vehicle.value_or(1);
    if (!content_->vehicles.Find(vehicle)) {
        Complain("no vehicle with id " + std::to_string(vehicle));
        return false;
    }
    if (level < 0 || level >= static_cast<int>(content_->levels.size())) {
        Complain("no level with index " + std::to_string(level));
        return false;
    }
    if (stage < 1 || stage > stagesPerLevel) {
        Complain("no stage " + std::to_string(stage) + " in level " + std::to_string(level) +
                 " (levels have stage 1 only)");
        return false;
    }
    game::LevelDataHolder::Instance()->SetLevelData(level, stage, vehicle);
    world_->Scenes().LoadScene(game::InGameScene::Name);
    return true;
}

float Program::NextFrameDelta() {
    if (options_.headless) return options_.frameDt.value_or(defaultFrameDt);
    if (options_.frameDt) return *options_.frameDt;
    double now = WallNow();
    float dt = static_cast<float>(now - lastFrameAt_);
    lastFrameAt_ = now;
    return dt;
}

void Program::Frame(float dt) {
    if (window_) {
        std::vector<engine::InputEvent> events = window_->PumpEvents();
        for (const engine::InputEvent& e : events) {
            if (e.type == engine::InputEvent::Type::Quit) quit_ = true;
            // The game hears the window going to the background as the app being paused.
            if (e.type == engine::InputEvent::Type::FocusLost) world_->SendApplicationPause(true);
            if (e.type == engine::InputEvent::Type::FocusGained) world_->SendApplicationPause(false);
        }
        engine::Input::Feed(events);
    }
    world_->Tick(dt);
    if (frameStats_) frameStats_->Write(*world_);
    if (timeline_) timeline_->Write();
    if (scenario_) scenario_->Update(world_->time());
    TakeScreenshotWhenDue();
}

void Program::TakeScreenshotWhenDue() {
    if (screenshotTaken_ || options_.screenshot.empty() || world_->time() < *options_.screenshotAt) return;
    screenshotTaken_ = true;
    if (!world_->System<engine::RenderSystem>().renderer().SaveScreenshot(options_.screenshot)) {
        engine::Log::Error("Program: could not save the screenshot " + options_.screenshot.string());
        exitStatus_ = 1;
    }
}

bool Program::ShouldStop() const {
    // A script's last step ends the run unless --seconds sets its length (a quit step always ends it).
    if (quit_ || (scenario_ && scenario_->Finished() && !options_.seconds)) return true;
    if (options_.stopAtEnd && RunEnded()) return true;
    return options_.seconds && world_->time() >= *options_.seconds - 1e-4f;
}

// The level's run is won or lost (a car waiting to be revived is neither yet).
bool Program::RunEnded() {
    const game::GameController* controller = game::GameController::Instance();
    return controller && controller->Result() != game::RunResult::Running;
}

int Program::Run() {
    if (!Setup()) return 1;
    if (!LoadScenario() || !OpenFrameStats() || !StartFirstScene()) return 2;
    const double started = WallNow();
    lastFrameAt_ = started;
    while (!ShouldStop())
        Frame(NextFrameDelta());
    if (window_) WindowPlacement::Keep(*window_);
    if (!options_.screenshot.empty() && !screenshotTaken_) {
        Complain("no screenshot: the run ended at " + engine::NumberFormat::General(world_->time()) +
                 " s, before --at " + engine::NumberFormat::General(*options_.screenshotAt) + " s");
        exitStatus_ = 1;
    }
    if (!WriteSummary(WallNow() - started)) exitStatus_ = 1;
    if (!scenario_) return exitStatus_;
    if (!scenario_->Finished()) scenario_->Stop(world_->time());
    return std::max(exitStatus_, scenario_->ExitStatus());
}

bool Program::WriteSummary(double wallSeconds) {
    if (options_.summary.empty()) return true;
    const std::string text = BuildSummary(*world_, wallSeconds).dump(2) + "\n";
    // "-" is standard output (opening /dev/stdout would truncate a file it is redirected to).
    if (options_.summary == "-") {
        std::cout << text << std::flush;
        if (std::cout) return true;
        Complain("cannot write the summary to standard output");
        return false;
    }
    // A full disk shows only when the buffered text is written out, at the latest on close.
    errno = 0;
    std::ofstream out(options_.summary);
    out << text;
    out.close();
    if (out) return true;
    const std::string reason = errno ? std::string(" (") + std::strerror(errno) + ")" : "";
    Complain("cannot write the summary to " + options_.summary.string() + reason);
    return false;
}

} // namespace app
