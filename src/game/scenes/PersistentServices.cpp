/*
 * Creates the long-lived service objects and wires the engine's audio mixer and render pipeline
 * into the settings. Tracking and advertising go on two objects that are switched off before they
 * receive their components and are remembered in file-level references. The two getters and
 * StartServicesIfAccepted read those references, so Create has to run first. After that, stored
 * consent is what lets StartServicesIfAccepted switch the objects on.
 */
#include "game/scenes/PersistentServices.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PreferenceStore.h"
#include "game/content/GameContent.h"
#include "game/core/GameAudio.h"
#include "game/core/LevelDataHolder.h"
#include "game/garage/SkillTreeStatDataManager.h"
#include "game/scenes/SceneWidgets.h"
#include "game/scenes/SettingsScreen.h"
#include "game/scenes/TutorialPopup.h"
#include "game/services/NimboAdsManager.h"
#include "game/services/NimboAnalytics.h"
#include "game/services/NimboAppAnalytics.h"
#include "game/services/NimboEventManager.h"
#include "game/services/NimboPrivacyPolicy.h"
#include "game/services/NimboSettingsManager.h"
#include "platform/ads/AdMediation.h"

namespace game {

namespace {
engine::Ref<engine::GameObject> tracking;
engine::Ref<engine::GameObject> thirdParty;
} // namespace

engine::GameObject* PersistentServices::Tracking() {
    return tracking.Get();
}

engine::GameObject* PersistentServices::ThirdParty() {
    return thirdParty.Get();
}

void PersistentServices::StartServicesIfAccepted() {
    if (!Nimbo::NimboPrivacyPolicy::StoredAccepted()) return;
    // Each object is tested for null, so one that is gone does not keep the other from starting.
    for (engine::GameObject* services : {Tracking(), ThirdParty()})
        if (services) services->SetActive(true);
}

void PersistentServices::Create(const GameContent& content) {
    engine::World& world = engine::World::Current();
    engine::BuildScope scope(world);
    world.CreateGameObject("LevelData")->AddComponent<LevelDataHolder>();
    auto* skills = world.CreateGameObject("SkillTree")->AddComponent<SkillTreeStatDataManager>();
    if (content.skills) skills->skillStatDatas = content.skills->StatNodes();
    SceneWidgets::BuildNotificationPopup();
    auto* settings = world.CreateGameObject("SettingsManager")->AddComponent<NimboSettingsManager>();
    // These point at the mixer and pipeline the engine itself runs on, not at copies.
    settings->audioMixer = &world.System<engine::AudioSystem>().mixer();
    settings->renderPipeline = &world.System<engine::RenderSystem>().pipeline();
    SettingsScreen::BuildFpsDisplay();
    TutorialPopup::Build(content);
    // No tracking and no ads without consent.
    tracking = world.CreateGameObject("Tracking");
    // Off before any service is added: a component added to an active object could start before
    // consent is given.
    tracking->SetActive(false);
    world.Scenes().DontDestroyOnLoad(*tracking);
    tracking->AddComponent<Nimbo::NimboEventManager>();
    tracking->AddComponent<NimboAnalytics>();
    tracking->AddComponent<NimboAppAnalytics>();
    thirdParty = world.CreateGameObject("ThirdParty");
    thirdParty->SetActive(false);
    world.Scenes().DontDestroyOnLoad(*thirdParty);
    auto* ads = thirdParty->AddComponent<Nimbo::NimboAdsManager>();
    // Without a mediation instance the ads manager keeps its own default app ids.
    if (const platform::AdMediation* mediation = platform::AdMediation::Instance()) {
        ads->androidAppId = mediation->appKeys.android;
        ads->appleAppId = mediation->appKeys.apple;
    }
    // Whatever the video paid for, the player hears that it paid.
    if (content.sounds)
        ads->OnAdRewardReceivedEvent.Add(
            [reward = content.sounds->Clip(GameAudio::kAdRewardSound)](const platform::RewardedPlacement&) {
                // The clip was stored in the handler when it was registered, so content is not
                // needed here; the audio system is looked up anew for each reward.
                engine::World::Current().System<engine::AudioSystem>().PlayOneShot(reward);
            });
}

} // namespace game
