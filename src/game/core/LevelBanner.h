#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Text;
}

namespace game {

// The level's name and "Survive" across the middle of the screen as a run starts; gone after a
// few seconds of play (time paused or in a menu does not count).
class LevelBanner : public engine::Component {
public:
    static constexpr const char* SurviveText = "Survive";
    float showFor = 3.0f;
    // Level names by level index.
    std::vector<std::string> levelNames;
    engine::Ref<engine::Text> title;

    void Start() override;
    void Update() override;

private:
    float shown = 0.0f;
};

} // namespace game
