// The last level as the player meets it, one physics step per iteration: the shipped content with
// the horde held near N by the level's own spawner (its strength curve made flat), every enemy
// kind of the level's waves, the autopilot driving, every weapon the car can mount firing, damage
// numbers through their provider, drops, the HUD and the world's drawing list. The solver's own
// step is timed in the same run: gamePerBox2d is what the whole game costs per unit of physics,
// and updateMs, physicsRestMs and renderMs say where the rest goes.
// Horde/Game/Drawn/N also draws every frame with the software renderer into memory.

#include "app/Autopilot.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PreferenceStore.h"
#include "game/content/ContentLoader.h"
#include "game/content/GameContent.h"
#include "game/core/GameLayers.h"
#include "game/core/LevelDataHolder.h"
#include "game/core/NimboGameStateManager.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemySpawner.h"
#include "game/player/Player.h"
#include "game/scenes/InGameScene.h"
#include "game/scenes/PersistentServices.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using namespace game;

constexpr unsigned kSeed = 19;
// The spawner brings the horde in at its spawn ring; by then it has closed on the car.
constexpr float kSettleSeconds = 20.0f;
constexpr int kMeasuredSteps = 250;
constexpr const char* kData = SCRAPDRIVE_SOURCE_DIR "/data";

const GameContent& Content() {
    static const std::unique_ptr<GameContent> content = [] {
        GameLayers::Define();
        return std::move(ContentLoader::LoadFolder(kData).content);
    }();
    return *content;
}

// Builds the world's drawing list every frame and hands it to no screen.
class ListOnlyRenderer final : public engine::Renderer {
public:
    engine::Vector2 ScreenSize() const override { return text_.ScreenSize(); }
    bool IsHeadless() const override { return false; }
    void BeginFrame(engine::Color) override {}
    void DrawTriangles(const std::vector<engine::Vertex>& vertices) override {
        benchmark::DoNotOptimize(vertices.data());
    }
    void DrawIndexedTriangles(const std::vector<engine::Vertex>& vertices,
                              std::span<const int> indices) override {
        benchmark::DoNotOptimize(vertices.data());
        benchmark::DoNotOptimize(indices.data());
    }
    void DrawSprites(const engine::SpriteAtlas&, std::span<const engine::SpriteQuad> sprites) override {
        benchmark::DoNotOptimize(sprites.data());
    }
    void DrawPolygon(const std::vector<engine::Vector2>&, engine::Color) override {}
    void DrawCircle(engine::Vector2, float, engine::Color) override {}
    void DrawRect(const engine::Rect&, engine::Color) override {}
    void DrawLine(engine::Vector2, engine::Vector2, float, engine::Color) override {}
    void DrawText(const std::string&, const engine::Rect&, const engine::TextStyle&) override {}
    engine::Vector2 MeasureText(const std::string& plainText, float size) override {
        return text_.MeasureText(plainText, size);
    }
    void EndFrame() override {}
    bool SaveScreenshot(const std::filesystem::path&) override { return false; }

private:
    engine::HeadlessRenderer text_;
};

// Difficulty points an enemy of the current slot's top-up waves brings on average, each wave
// being as likely as the next.
float MeanDifficulty(const Level& level) {
    float points = 0.0f;
    float count = 0.0f;
    for (const EnemyWave& wave : level.LevelTimeSlots.front().EnemyWaves) {
        const EnemyModel* model = Content().enemies.Find(wave.EnemyType.name());
        points += wave.Count * (model ? model->Value(&Enemy::difficulty) : 1.0f);
        count += wave.Count;
    }
    return count > 0.0f ? points / count : 1.0f;
}

class LevelRun {
public:
    LevelRun(int alive, engine::Renderer& renderer) : store(engine::PreferenceStore::InMemory()) {
        engine::Random::InitState(kSeed);
        world.System<engine::RenderSystem>().SetRenderer(&renderer);
        world.Scenes().Register(InGameScene::Name, [] {
            InGameScene::Build(Content(), {});
            engine::World::Current().CreateGameObject("Autopilot")->AddComponent<app::Autopilot>();
        });
        PersistentServices::Create(Content());
        const int last = static_cast<int>(Content().levels.size()) - 1;
        LevelDataHolder::Instance()->SetLevelData(last, 1, 1);
        world.Scenes().LoadScene(InGameScene::Name);
        while (!EnemySpawner::Instance() || !Player::Instance())
            Step();
        HoldHorde(EnemySpawner::Instance()->Levels[static_cast<std::size_t>(last)], alive);
        ArmCar(*Player::Instance());
        for (float t = 0.0f; t < kSettleSeconds; t += engine::World::fixedDeltaTime)
            Step();
    }

    // A wrecked car would end the run and load the level again: it is repaired whenever it falls
    // below half its health, so the horde keeps chasing the same car.
    void Step() {
        world.Tick(engine::World::fixedDeltaTime);
        if (Player* car = Player::Instance(); car && car->CurrentHealth() < car->MaxHealth() * 0.5f)
            car->HealPercentage(100.0f);
    }
    bool Playing() const {
        const NimboGameStateManager* states = NimboGameStateManager::Instance();
        return !states || states->CurrentGameState() == GameState::Gameplay;
    }
    double SolverSeconds() const { return world.System<engine::Physics2D>().SolverSeconds(); }
    const engine::FrameWork& Work() const { return world.lastFrameWork(); }
    std::size_t Alive() const { return EnemySpawner::Instance()->SpawnedEnemies().size(); }
    // Each touch has two sides.
    double ContactsPerBody() const {
        const auto alive = static_cast<double>(Alive());
        return alive > 0 ? 2.0 * world.System<engine::Physics2D>().TouchingContactCount() / alive : 0.0;
    }

private:
    // The spawner tops its live strength up to a little above the target; kills take it below.
    static void HoldHorde(Level& level, int alive) {
        level.Difficulty = engine::AnimationCurve::Linear({{0.0f, 1.0f}, {1.0f, 1.0f}});
        level.DifficultyModifier = static_cast<float>(alive) * MeanDifficulty(level) * 1.1f;
    }

    // Every weapon that finds a free mount.
    static void ArmCar(Player& car) {
        for (const WeaponCatalogue::Entry& entry : Content().weapons->Entries())
            car.EquipWeapon(*entry.record);
    }

    std::unique_ptr<engine::PreferenceStore> store;
    mutable engine::World world;
};

// Choice screens freeze the horde until the autopilot claims a card: those steps are played
// but not measured.
void RunLevel(benchmark::State& state, engine::Renderer& renderer) {
    LevelRun run(static_cast<int>(state.range(0)), renderer);
    double wall = 0.0;
    double solver = 0.0;
    double alive = 0.0;
    double contacts = 0.0;
    engine::FrameWork work;
    for (auto _ : state) {
        if (!run.Playing()) {
            state.PauseTiming();
            while (!run.Playing())
                run.Step();
            state.ResumeTiming();
        }
        const double solverBefore = run.SolverSeconds();
        const auto started = std::chrono::steady_clock::now();
        run.Step();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        solver += run.SolverSeconds() - solverBefore;
        work.update += run.Work().update;
        work.physics += run.Work().physics;
        work.render += run.Work().render;
        alive += static_cast<double>(run.Alive());
        contacts += run.ContactsPerBody();
    }
    const auto steps = static_cast<double>(state.iterations());
    state.counters["alive"] = alive / steps;
    state.counters["box2dMs"] = solver / steps * 1e3;
    state.counters["gamePerBox2d"] = solver > 0.0 ? wall / solver : 0.0;
    state.counters["contactsPerBody"] = contacts / steps;
    // Where the rest of the step goes: the game's own updates, the physics step's work round the
    // solver (bodies handed over, written back, contacts reported), the drawing list and the HUD.
    state.counters["updateMs"] = work.update / steps * 1e3;
    state.counters["physicsRestMs"] = (work.physics - solver) / steps * 1e3;
    state.counters["renderMs"] = work.render / steps * 1e3;
    state.counters["gameSecondsPerSecond"] =
        benchmark::Counter(steps * engine::World::fixedDeltaTime, benchmark::Counter::kIsRate);
}

void Game(benchmark::State& state) {
    ListOnlyRenderer renderer;
    RunLevel(state, renderer);
}

void Drawn(benchmark::State& state) {
    std::string reason;
    std::unique_ptr<engine::Renderer> renderer = engine::CreateOffscreenRenderer(
        {1280.0f, 720.0f}, std::string(kData) + "/" + engine::shippedFontFile, reason);
    if (!renderer) {
        state.SkipWithError(("no off-screen renderer: " + reason).c_str());
        return;
    }
    RunLevel(state, *renderer);
}

} // namespace

// A fixed stretch of play, so every run measures the crowd at the same point of its chase.
BENCHMARK(Game)
    ->Name("Horde/Game")
    ->Arg(500)
    ->Arg(2000)
    ->Arg(5000)
    ->Iterations(kMeasuredSteps)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Drawn)
    ->Name("Horde/Game/Drawn")
    ->Arg(500)
    ->Arg(2000)
    ->Arg(5000)
    ->Iterations(kMeasuredSteps)
    ->Unit(benchmark::kMillisecond);
