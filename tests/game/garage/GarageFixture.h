#pragma once

#include "engine/ui/DefaultControls.h"
#include "engine/ui/Text.h"
#include "game/garage/GarageMenuController.h"
#include "game/garage/SkillTreeStatDataManager.h"
#include "game/services/AnalyticsFixture.h"

#include <optional>

// The garage scene with its controller and both currency labels, and the skill-tree bonus
// manager. Like a scene builder, a test adds its objects before the first frame; they all wake
// together when it runs.
class GarageFixture : public AnalyticsFixture {
protected:
    GarageFixture() {
        skillManager = Create<game::SkillTreeStatDataManager>("SkillTree");
        canvas = engine::DefaultControls::CreateCanvas("Garage");
        scene.emplace(world);
        garage = Create<game::GarageMenuController>("GarageController");
        garage->moneyDisplay = engine::DefaultControls::CreateText("Money", &canvas->transform(), "money");
        garage->gemsDisplay = engine::DefaultControls::CreateText("Gems", &canvas->transform(), "gems");
    }

    void Frame() {
        scene.reset();
        world.Tick(1.0f / 60.0f);
    }

    std::optional<engine::BuildScope> scene;
    engine::GameObject* canvas = nullptr;
    game::SkillTreeStatDataManager* skillManager = nullptr;
    game::GarageMenuController* garage = nullptr;
};
