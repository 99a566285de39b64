#include "game/scenes/PersistentServices.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PreferenceStore.h"
#include "game/content/GameContent.h"
#include "game/core/LevelDataHolder.h"
#include "game/garage/SkillTreeStatDataManager.h"
#include "game/scenes/SceneWidgets.h"
#include "game/scenes/SettingsScreen.h"
#include "game/scenes/TutorialPopup.h"
#include "game/services/NimboAdsManager.h"
#include "game/services/NimboAnalytics.h"
#include "game/services/NimboAppAnalytics.h"
#include "game/services/NimboEventManager.h"
#include "game/services/NimboSettingsManager.h"
#include "platform/ads/AdMediation.h"

namespace game {

bool PersistentServices::PrivacyPolicyAccepted() {
    return engine::PreferenceStore::Instance()->GetString(AcceptedPrivacyPolicyKey, "false") == "true";
}

void PersistentServices::Create(const GameContent& content) {
    engine::World& world = engine::World::Current();
    engine::BuildScope scope(world);
    world.CreateGameObject("LevelData")->AddComponent<LevelDataHolder>();
    auto* skills = world.CreateGameObject("SkillTree")->AddComponent<SkillTreeStatDataManager>();
    if (content.skills) skills->skillStatDatas = content.skills->StatNodes();
    SceneWidgets::BuildNotificationPopup();
    auto* settings = world.CreateGameObject("SettingsManager")->AddComponent<NimboSettingsManager>();
    settings->audioMixer = &world.System<engine::AudioSystem>().mixer();
    settings->renderPipeline = &world.System<engine::RenderSystem>().pipeline();
    SettingsScreen::BuildFpsDisplay();
    TutorialPopup::Build(content);
    // No tracking without consent.
    if (!PrivacyPolicyAccepted()) return;
    engine::GameObject* tracking = world.CreateGameObject("Tracking");
    tracking->AddComponent<Nimbo::NimboEventManager>();
    tracking->AddComponent<NimboAnalytics>();
    tracking->AddComponent<NimboAppAnalytics>();
    auto* ads = world.CreateGameObject("ThirdParty")->AddComponent<Nimbo::NimboAdsManager>();
    if (const platform::AdMediation* mediation = platform::AdMediation::Instance()) {
        ads->androidAppId = mediation->appKeys.android;
        ads->appleAppId = mediation->appKeys.apple;
    }
}

} // namespace game
