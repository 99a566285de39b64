/*
 * Checks that the shipped cars and their looks turn into working player objects. Vehicles come
 * from the loaded content, looks from a second load that is matched against those vehicles, and
 * both are shared by the suite. Some tests build cars through the template registry and one builds
 * a car directly. The last test edits the looks as JSON and expects a refusal with the right file,
 * path and rule.
 */
#include "game/content/VehicleTemplates.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/content/ContentLoader.h"
#include "game/content/VehicleModels.h"
#include "game/core/GameLayers.h"
#include "game/player/NimboVehicleControllerArcade.h"
#include "game/player/Player.h"
#include "game/weapons/WeaponSlot.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

using namespace game;

namespace {

// The raw text serves twice: the fixture loads it as it is, and the refusal test parses it into
// copies to edit.
std::string ShippedLooks() {
    std::ifstream in(SCRAPDRIVE_SOURCE_DIR "/data/vehicle_models.json");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Order matters in the setup: the looks are checked against the vehicles, so the content must be
// loaded before them. A failure in either load returns early and leaves the later pointers null.
struct VehicleTemplatesTest : ::testing::Test {
    static void SetUpTestSuite() {
        ContentLoadResult loaded = ContentLoader::LoadFolder(SCRAPDRIVE_SOURCE_DIR "/data");
        ASSERT_FALSE(loaded.error) << loaded.error->Message();
        content = std::move(loaded.content);
        VehicleModelsLoadResult looks = LoadVehicleModels(ShippedLooks(), content->vehicles);
        ASSERT_FALSE(looks.error) << looks.error->Message();
        models = std::move(looks.models);
        // The built cars' layer is looked up by this name in a test below, so the name must be
        // defined first.
        engine::LayerMask::DefineLayer(GameLayers::Player, GameLayers::PlayerName);
    }
    static inline std::unique_ptr<GameContent> content;
    static inline std::unique_ptr<VehicleModels> models;
};

} // namespace

TEST_F(VehicleTemplatesTest, EveryCarGetsItsTemplate) {
    engine::TemplateRegistry registry;
    AddVehicleTemplates(registry, content->vehicles, *models, {});
    // A template is registered under the vehicle's model name, not under its id or display name.
    for (const Vehicle& vehicle : content->vehicles.Vehicles)
        EXPECT_TRUE(registry.Has(vehicle.Model)) << vehicle.Model;
}

TEST_F(VehicleTemplatesTest, BuiltCarCarriesThePlayerAndItsDrivingOnAKinematicBody) {
    engine::TemplateRegistry registry;
    AddVehicleTemplates(registry, content->vehicles, *models, {});
    for (const Vehicle& vehicle : content->vehicles.Vehicles) {
        SCOPED_TRACE(vehicle.Model);
        engine::World world; // one player per level
        engine::GameObject* car = registry.Find(vehicle.Model)->Instantiate({3.0f, 4.0f, 0.0f}, {});
        EXPECT_EQ(car->tag(), GameTags::Player);
        EXPECT_EQ(car->layer(), engine::LayerMask::NameToLayer(GameLayers::PlayerName));
        ASSERT_NE(car->GetComponent<engine::Rigidbody2D>(), nullptr);
        EXPECT_EQ(car->GetComponent<engine::Rigidbody2D>()->bodyType(), engine::RigidbodyType2D::Kinematic);
        EXPECT_NE(car->GetComponent<engine::BoxCollider2D>(), nullptr);
        auto* player = car->GetComponent<Player>();
        auto* driving = car->GetComponent<NimboVehicleControllerArcade>();
        ASSERT_TRUE(player && driving);
        // The player must point to the controller on its own object, not merely to some
        // controller.
        EXPECT_EQ(player->VehicleController.Get(), driving);
        // The centre is the model's transform, compared by address, and not the root of the car.
        EXPECT_EQ(player->Center(), &driving->model->transform());
        // These references are filled in while building, so a part left out of the model shows up
        // here as an empty one.
        EXPECT_TRUE(driving->body && driving->pivot && driving->SkidMarkLeft() && driving->SkidMarkRight());
        EXPECT_TRUE(driving->SkidSmokeLeft && driving->SkidSmokeRight && driving->ExhaustSmoke);
        // Equal sizes are asserted first because the loop indexes both lists. The mounts must also
        // follow the layout's order: slot i of the player has the type of entry i.
        ASSERT_EQ(player->WeaponSlots.size(), vehicle.SlotLayout.size());
        for (std::size_t i = 0; i < vehicle.SlotLayout.size(); ++i)
            EXPECT_EQ(player->WeaponSlots[i]->SlotType(), vehicle.SlotLayout[i]) << "slot " << i;
    }
}

TEST_F(VehicleTemplatesTest, TuningAndCurvesComeFromTheLook) {
    engine::World world;
    const Vehicle& vehicle = *content->vehicles.Find(3);
    const VehicleModel& look = *models->models.Find(vehicle.Model);
    engine::GameObject* car = world.CreateGameObject(vehicle.Model);
    // Builds onto an empty object without the registry, so the result can be compared field by
    // field with the look it was given.
    BuildVehicle(*car, vehicle, look);
    auto* driving = car->GetComponent<NimboVehicleControllerArcade>();
    // The two numbers are those of car 3 in the shipped data and have to change along with it.
    EXPECT_FLOAT_EQ(driving->maxSpeed, 28.0f);
    EXPECT_FLOAT_EQ(driving->decelerationModifier, 1.0f);
    // The curves are compared with the look's own at both ends and at one point between, where a
    // difference in shape would show. No fixed values are needed, so reshaping a curve in the data
    // does not break the test.
    for (float t : {0.0f, 0.3f, 1.0f}) {
        EXPECT_FLOAT_EQ(driving->accelerationCurve.Evaluate(t), look.accelerationCurve->Evaluate(t));
        EXPECT_FLOAT_EQ(driving->driftingCurve.Evaluate(t), look.driftingCurve->Evaluate(t));
    }
}

TEST_F(VehicleTemplatesTest, BrokenLooksAreRefusedWithPathAndRule) {
    struct Case {
        const char* name;
        std::function<void(nlohmann::json&)> damage;
        std::string path;
        std::string rule;
    };
    // Each edit breaks one rule. Erasing a mount leaves 2 positions for 3 slots, which is a
    // mismatch between two files, so the path is only "models". Setting the second key's time to 0
    // puts it no later than the first, and the error names that second key.
    const Case cases[] = {
        {"a mount missing", [](nlohmann::json& j) { j["models"][0]["slots"].erase(0); }, "models",
         "model Car_Rustbucket has 2 slot positions for the 3 slots of vehicle 1"},
        {"an unknown curve", [](nlohmann::json& j) { j["models"][1]["driving"]["steeringCurve"] = "Nope"; },
         "models[1].driving.steeringCurve", "names no curve"},
        {"keys out of order", [](nlohmann::json& j) { j["curves"][0]["keys"][1][0] = 0; },
         "curves[0].keys[1]", "must come after the key before it"},
        {"a bad colour", [](nlohmann::json& j) { j["models"][0]["trim"] = "orange"; }, "models[0].trim",
         "must be a colour #RRGGBB or #RRGGBBAA"},
        {"an unknown tuning field", [](nlohmann::json& j) { j["models"][0]["driving"]["turbo"] = 1; },
         "models[0].driving.turbo", "is not a known field"},
    };
    // Kept out of the table because the error belongs to another file: with the first look gone,
    // it is the vehicle's model name that leads nowhere, while the loop below expects
    // vehicle_models.json each time.
    nlohmann::json without = nlohmann::json::parse(ShippedLooks());
    without["models"].erase(0);
    const VehicleModelsLoadResult lookless = LoadVehicleModels(without.dump(), content->vehicles);
    ASSERT_TRUE(lookless.error) << "a car without a look";
    EXPECT_EQ(lookless.error->Message(),
              "vehicles.json: vehicles[0].model: names no model of vehicle_models.json")
        << "the car's file holds the reference that names nothing";
    for (const Case& c : cases) {
        // A fresh copy for each case keeps the edits apart.
        nlohmann::json looks = nlohmann::json::parse(ShippedLooks());
        c.damage(looks);
        VehicleModelsLoadResult result = LoadVehicleModels(looks.dump(), content->vehicles);
        ASSERT_TRUE(result.error) << c.name;
        EXPECT_EQ(result.error->file, "vehicle_models.json") << c.name;
        EXPECT_EQ(result.error->path, c.path) << c.name;
        EXPECT_EQ(result.error->rule, c.rule) << c.name;
        // An error must come without models, so a caller cannot go on with half of them.
        EXPECT_FALSE(result.models) << c.name;
    }
}
