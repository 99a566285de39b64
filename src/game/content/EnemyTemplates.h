#pragma once

#include "engine/core/Template.h"

namespace game {

class ContentErrors;
class JsonReader;
struct EnemyModel;
struct GameContent;

// The enemy kinds of enemies.json: each becomes a record in GameContent::enemies and a template
// of the same name (with its blood splat, "<name>_Splat") in GameContent::templates, so waves
// can name them. Refused with the JSON path and the rule when broken.
struct EnemyTemplates {
    static constexpr const char* kFile = "enemies.json";
    static constexpr const char* kEnemyLayer = "Enemy";
    static constexpr const char* kSplatSuffix = "_Splat";

    static void Load(const JsonReader& root, GameContent& content, const ContentErrors& errors);
    // A zombie on the "Enemy" layer: its body and circle, the enemy (weapons aim at its centre) and
    // the visible model with its animator as the first child.
    static void Build(engine::GameObject& root, const EnemyModel& model, const engine::Template& splat);
    static void BuildSplat(engine::GameObject& root, const EnemyModel& model);
};

} // namespace game
