#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Template.h"
#include "engine/render/Color.h"

#include <memory>
#include <string>

namespace game {

class ContentErrors;
class JsonReader;
struct EnemyModel;
struct GameContent;

// The enemy kinds of enemies.json: each becomes a record in GameContent::enemies and a template
// of the same name (with its blood splat, "<name>_Splat") in GameContent::templates, so waves
// can name them. The boss warnings become UI templates ("MiniBossWarning", "EndBossWarning") to
// place under the level's canvas, and the clearing flash the template "EnemyClearer". Refused with the JSON
// path and the rule when broken.
struct EnemyTemplates {
    struct BossWarning {
        std::string text;
        engine::Color color;
        engine::AudioClip sound;
        std::shared_ptr<const engine::AnimatorController> animator;
    };

    static constexpr const char* kFile = "enemies.json";
    static constexpr const char* kSplatSuffix = "_Splat";
    static constexpr const char* kClearer = "EnemyClearer";
    // The warnings the level scene shows; enemies.json must hold both.
    static constexpr const char* kMiniBossWarning = "MiniBossWarning";
    static constexpr const char* kEndBossWarning = "EndBossWarning";

    static void Load(const JsonReader& root, GameContent& content, const ContentErrors& errors);
    // A zombie on the "Enemy" layer: its body and circle, the enemy (weapons aim at its centre) and
    // the visible model with its animator as the first child.
    static void Build(engine::GameObject& root, const EnemyModel& model, const engine::Template& splat);
    static void BuildSplat(engine::GameObject& root, const EnemyModel& model);
    static void BuildWarning(engine::GameObject& root, const BossWarning& warning);
    static void BuildClearer(engine::GameObject& root, float radius,
                             const std::shared_ptr<const engine::AnimatorController>& flash);
};

} // namespace game
