#pragma once

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace game {

class MapLevelButton;

// The garage's level map: one marker per level among its children, seen through its own camera;
// at most one marker's menu is open.
class LevelMap : public engine::Component {
public:
    // Authored
    engine::Ref<engine::Camera> mapCamera;

    engine::Camera* MapCamera() const { return mapCamera.Get(); }
    const std::vector<engine::Ref<MapLevelButton>>& LevelButtons() const { return levelButtons; }
    MapLevelButton* OpenedLevelButton() const { return previousOpenedLevelMapButton.Get(); }

    void Awake() override;

private:
    void LevelButtonOpenedMenu(MapLevelButton* opened);

    std::vector<engine::Ref<MapLevelButton>> levelButtons;
    engine::Ref<MapLevelButton> previousOpenedLevelMapButton;
};

} // namespace game
