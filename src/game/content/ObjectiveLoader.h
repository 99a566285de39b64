#pragma once

#include "engine/render/Color.h"
#include "game/content/ContentError.h"
#include "game/pickups/Objective.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace game {

// How a map objective looks and what it pays, as authored in objectives.json.
struct ObjectiveLook {
    std::string name; // the template's name
    Objective::ObjectiveType type = Objective::ObjectiveType::heal;
    float radius = 20.0f;
    float activationTime = 5.0f;
    float probability = 20.0f;
    float healAmount = 20.0f; // repair circles
    int moneyAmount = 100;    // money circles
    engine::Color baseColor;
    engine::Color ringColor;
    engine::Color highlightColor;
    engine::Color iconColor;
    engine::Color glowColor;
};

// The repair and money circles, each with its look kept for its template.
struct ObjectiveLooks {
    ObjectiveLook heal;
    ObjectiveLook money;
    ObjectivePrefab healPrefab;
    ObjectivePrefab moneyPrefab;
};

struct ObjectivesLoadResult {
    std::unique_ptr<ObjectiveLooks> objectives; // null when refused
    std::optional<ContentError> error;
};

class ObjectiveLoader {
public:
    static constexpr const char* kFile = "objectives.json";

    static ObjectivesLoadResult Load(const std::string& json);
    static ObjectivesLoadResult LoadFile(const std::filesystem::path& dataFolder);
};

} // namespace game
