/*
 * Loads the showroom scene into a world and checks its widgets, its button, the rover steered by
 * the joystick, and a scenario played on it. The fixture registers the scene, loads it by name and
 * ticks one frame; the tests then reach the interface through widget paths.
 */
#include "app/Showroom.h"
#include "app/ScenarioRunner.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UI.h"
#include "platform/damagenumbers/DamageNumbers.h"
#include "platform/joystick/Joystick.h"

#include <gtest/gtest.h>

#include <set>

using namespace engine;

namespace {

class ShowroomScene : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene is loaded by its name, so registering it comes first.
        app::Showroom::Register(world.Scenes());
        world.Scenes().LoadScene(app::Showroom::sceneName);
        world.Tick(1.0f / 60);
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60)
            world.Tick(1.0f / 60);
    }

    World world;
};

} // namespace

TEST_F(ShowroomScene, ShowsEveryKindOfWidget) {
    // Repeated kinds count once in a set, and comparing it whole also fails on a kind that is not
    // expected.
    std::set<std::string> kinds;
    for (const auto& entry : UI::Dump())
        if (entry["visible"] == true)
            for (const auto& kind : entry["kinds"])
                kinds.insert(kind.get<std::string>());
    EXPECT_EQ(kinds, (std::set<std::string>{"Image", "Text", "Button", "Slider", "Toggle", "InputField",
                                            "Joystick"}));
    // The stick itself shows only while held.
    EXPECT_FALSE(UI::Describe("Controls/Joystick/Background")->visible);
}

TEST_F(ShowroomScene, TheButtonChangesTheLabel) {
    EXPECT_EQ(UI::Describe("Showroom/Panel/Label")->text, app::Showroom::labelBefore);
    // An empty answer means that the press went through.
    EXPECT_EQ(UI::Press("Showroom/Panel/Button"), "");
    EXPECT_EQ(UI::Describe("Showroom/Panel/Label")->text, app::Showroom::labelAfter);
}

TEST_F(ShowroomScene, TheJoystickDrivesTheRoverAndPopUpsRise) {
    GameObject* rover = world.Find("Rover");
    Vector3 start = rover->transform().position();
    UI::Find<platform::Joystick>("Controls/Joystick")->SetDirection({1, 0});
    Run(1);
    // One second of full stick moves the rover about 6 units. Summing float time may add a frame,
    // worth 6 / 60 = 0.1, which the tolerance covers.
    EXPECT_NEAR(rover->transform().position().x - start.x, 6.0f, 0.2f);
    EXPECT_GT(world.System<platform::DamageNumbers>().LiveCount(), 0);
    EXPECT_EQ(UI::Describe("Showroom/Panel/Status")->text, "Steering <color=#F5A623>1.0, 0.0</color>");
}

// The scenario a player's script would run: a press that changes a label passes, a wrong text fails.
TEST_F(ShowroomScene, ScenarioPassesAndFailsOnTheLabel) {
    for (auto [text, status] : {std::pair{app::Showroom::labelAfter, 0}, std::pair{"Something else", 1}}) {
        std::string error;
        auto runner =
            app::ScenarioRunner::FromJson({{"steps",
                                            {{{"at", 0.5}, {"press", "Showroom/Panel/Button"}},
                                             {{"expect", "Showroom/Panel/Label"}, {"text", text}}}}},
                                          "showroom.json", {}, error);
        ASSERT_TRUE(runner) << error;
        // Without a quit step, the runner is finished once its last step is done.
        while (!runner->Finished()) {
            world.Tick(0.1f);
            runner->Update(world.time());
        }
        EXPECT_EQ(runner->ExitStatus(), status) << text;
        // The press has changed the label, so the scene is loaded anew for the next pair.
        world.Scenes().LoadScene(app::Showroom::sceneName);
    }
}
