/*
 * Plays the garage's first frame with different saved consent and checks which objects are
 * switched on. Start fills the store, builds the scene and ticks once; NimboPrivacyPolicy reads
 * the stored acceptance and shows or hides its popup, and NimboSetupManager switches on tracking,
 * third-party services and music. Accepting in the popup takes the same path later, within the
 * call. A separate test at the end covers the notification popup's restart.
 */
#include "engine/animation/Animator.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Text.h"
#include "game/services/AnalyticsFixture.h"
#include "game/services/NimboEventManager.h"
#include "game/services/NimboNotificationPopup.h"
#include "game/services/NimboPrivacyPolicy.h"
#include "game/services/NimboSetupManager.h"
#include "platform/screen/DeviceScreen.h"

using Nimbo::NimboPrivacyPolicy;
using Nimbo::NimboSetupManager;

namespace {

// The garage's start: the consent popup, the setup with its three switched-off objects, and the
// event facade on the tracking object as the app builds it.
class NimboConsentTest : public AnalyticsFixture {
protected:
    // Builds the scene and lets it run its first frame.
    void Start(const char* storedAcceptance, int firstTime) {
        // The store is filled before the scene is built, because the objects read it as they wake
        // and run their first frame.
        store->SetString(NimboPrivacyPolicy::AcceptedKey, storedAcceptance);
        store->SetInt(NimboSetupManager::FirstTimeKey, firstTime);
        Build();
        world.Tick(0.02f);
    }

    void Build() {
        // Keeps everything asleep until the function returns, so the popup and the three objects
        // are assigned before the policy or the setup can act on them.
        engine::BuildScope scope(world);
        tracking = world.CreateGameObject("Tracking");
        tracking->AddComponent<Nimbo::NimboEventManager>();
        thirdParty = world.CreateGameObject("ThirdParty");
        music = world.CreateGameObject("Music");
        // They start switched off, so finding one active later shows that the setup switched it
        // on.
        for (engine::GameObject* off : {tracking, thirdParty, music})
            off->SetActive(false);
        policy = Create<NimboPrivacyPolicy>("AppStart");
        policy->Popup = world.CreateGameObject("Popup");
        setup = Create<NimboSetupManager>("SetupManager");
        setup->Tracking = tracking;
        setup->ThirdParty = thirdParty;
        setup->Music = music;
    }

    // Looks for the name anywhere in the list, since other events may be sent around it.
    bool Sent(const std::string& event) const {
        for (const auto& sent : game.designEvents)
            if (sent.event == event) return true;
        return false;
    }

    platform::RecordingScreen screen;
    engine::GameObject* tracking = nullptr;
    engine::GameObject* thirdParty = nullptr;
    engine::GameObject* music = nullptr;
    NimboPrivacyPolicy* policy = nullptr;
    NimboSetupManager* setup = nullptr;
};

TEST_F(NimboConsentTest, OnlyAStoredTrueCountsAsAccepted) {
    struct Case {
        const char* stored;
        bool accepted;
    };
    // The comparison is exact: "True" and "1" are refused just like "false", and the popup then
    // stays up with the services off.
    for (const Case& c :
         {Case{"true", true}, Case{"false", false}, Case{"True", false}, Case{"1", false}, Case{"", false}}) {
        Start(c.stored, 0);
        EXPECT_EQ(policy->Accepted(), c.accepted) << c.stored;
        EXPECT_EQ(policy->Popup->activeSelf(), !c.accepted) << c.stored;
        EXPECT_EQ(tracking->activeSelf(), c.accepted) << c.stored;
        EXPECT_EQ(thirdParty->activeSelf(), c.accepted) << c.stored;
        // The world is shared by all cases, so this policy and setup have to be gone before the
        // next Start creates its own pair; the tick carries out the removal.
        engine::Destroy(policy->gameObject());
        engine::Destroy(setup->gameObject());
        world.Tick(0.02f);
    }
}

TEST_F(NimboConsentTest, TheFirstConsentStartsTheServicesButNotTheMusic) {
    Start("false", 1);
    EXPECT_EQ(screen.keepAwakeCalls, 1) << "the screen never dims, consent or not";
    EXPECT_FALSE(tracking->activeSelf());
    // Nothing may be reported before the player has agreed.
    EXPECT_TRUE(game.designEvents.empty());

    // No tick follows, so the popup, the services, the store and the event must all be settled by
    // the time this call returns.
    policy->AcceptPrivacyPolicy();
    EXPECT_EQ(store->GetString(NimboPrivacyPolicy::AcceptedKey), "true");
    EXPECT_FALSE(policy->Popup->activeSelf());
    EXPECT_TRUE(tracking->activeSelf());
    EXPECT_TRUE(thirdParty->activeSelf());
    EXPECT_FALSE(music->activeSelf()) << "the first consent goes straight into level 0";
    // Clearing the flag makes the next launch count as a later one, which does start the music.
    EXPECT_EQ(store->GetInt(NimboSetupManager::FirstTimeKey), 0);
    EXPECT_TRUE(Sent(NimboSetupManager::PrivacyAcceptedEvent));
}

TEST_F(NimboConsentTest, ALaterLaunchStartsTheServicesAndTheMusicAtOnce) {
    Start("true", 0);
    EXPECT_FALSE(policy->Popup->activeSelf());
    EXPECT_TRUE(tracking->activeSelf());
    EXPECT_TRUE(thirdParty->activeSelf());
    EXPECT_TRUE(music->activeSelf());
    // The event marks the moment of consent, so a launch with consent already stored must not send
    // it again.
    EXPECT_FALSE(Sent(NimboSetupManager::PrivacyAcceptedEvent));
}

// A second message while the first still shows takes its place and starts the animation again.
TEST(NimboNotificationPopupTest, ASecondMessageRestartsTheShow) {
    engine::World world;
    world.Scenes().Register("Garage", [] {});
    world.Scenes().LoadScene("Garage");
    // A controller with a single three-second state is enough; the state has to carry the popup's
    // own ShowState name to be found.
    auto show = std::make_shared<engine::AnimatorController>();
    engine::AnimatorState state;
    state.name = Nimbo::NimboNotificationPopup::ShowState;
    state.length = 3.0f;
    show->layers.push_back({"Base", "", {state}, {}});
    Nimbo::NimboNotificationPopup* popup = nullptr;
    engine::Text* text = nullptr;
    engine::Animator* animator = nullptr;
    {
        engine::BuildScope scope(world); // the popup finds its animator when it wakes
        engine::GameObject* canvas = engine::DefaultControls::CreateCanvas("Notification");
        popup = canvas->AddComponent<Nimbo::NimboNotificationPopup>();
        text = engine::DefaultControls::CreateText("Text", &canvas->transform(), "");
        // Assigned inside the scope, like the animator's controller, so both are in place when the
        // popup wakes.
        popup->popupText = text;
        animator = text->gameObject()->AddComponent<engine::Animator>();
        animator->SetController(show);
    }
    world.Tick(0.02f);

    popup->ShowNotification("Come back in: 02m 05s");
    // Fifty frames of 0.02 s make one second, a third of the way through the state, so the first
    // show is still running when the second message arrives.
    for (int i = 0; i < 50; ++i)
        world.Tick(0.02f);
    popup->ShowNotification("No video right now");
    EXPECT_EQ(text->text, "No video right now");
    EXPECT_TRUE(animator->IsInState(Nimbo::NimboNotificationPopup::ShowState));
    // Without a restart this would be near 0.33. No tick comes between the message and the
    // reading, so the time is exactly zero.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

} // namespace
