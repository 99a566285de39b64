#include "game/scenes/GarageScene.h"

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/GameContent.h"
#include "game/core/LevelDataHolder.h"
#include "game/scenes/InGameScene.h"
#include "game/scenes/NotificationPopupBuilder.h"

namespace game {

void GarageScene::Build(const GameContent& content) {
    engine::GameObject* canvas = engine::DefaultControls::CreateCanvas(Name);
    engine::Text* title = engine::DefaultControls::CreateText("Title", &canvas->transform(), "GARAGE", 56.0f);
    title->alignment = engine::TextAlign::Center;
    title->GetComponent<engine::RectTransform>()->anchoredPosition = {0.0f, 80.0f};
    title->GetComponent<engine::RectTransform>()->sizeDelta = {600.0f, 80.0f};
    engine::Button* play =
        engine::DefaultControls::CreateButton("Play", &canvas->transform(), "Play level 1");
    play->GetComponent<engine::RectTransform>()->sizeDelta = {280.0f, 70.0f};
    play->onClick.Add([] {
        LevelDataHolder* data = LevelDataHolder::Instance();
        if (!data) return;
        data->SetLevelData(0, 1, data->VehicleId());
        engine::World::Current().Scenes().LoadScene(InGameScene::Name);
    });
    NotificationPopupBuilder::Build(*content.screens);
}

} // namespace game
