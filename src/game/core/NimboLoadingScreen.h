#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"

#include <string>

namespace engine {
class Slider;
class Text;
} // namespace engine

namespace game {

// Switches scenes behind a loading panel with a progress bar and a percentage. The panel is the
// component's first child, hidden while no load runs.
class NimboLoadingScreen : public engine::Component, public engine::Singleton<NimboLoadingScreen> {
public:
    // Authored
    engine::Ref<engine::Slider> LoadingBar;
    engine::Ref<engine::Text> ProgressText;

    void LoadScene(const std::string& sceneName);
    // "45%" at 0.45; "%" at 0.
    static std::string ProgressLabel(float progress);

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine Load(std::string sceneName);
    engine::GameObject* Panel() const;
};

} // namespace game
