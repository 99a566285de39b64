/*
 * Tests the tutorial's explain and complete calls on a controller wired by hand to a text, a
 * speech bubble and an animator. Explaining sets the text and the bubble's height and fires the
 * open triggers; completing saves the step, fires the close triggers and reports an event. No real
 * popup animation is needed, because the tests read the triggers, the fields and the collected
 * events directly.
 */
#include "game/tutorial/TutorialController.h"

#include "engine/animation/Animator.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/AnalyticsFixture.h"
#include "game/services/NimboEventManager.h"
#include "game/tutorial/TutorialPopupTriggers.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

class TutorialControllerTest : public AnalyticsFixture {
protected:
    TutorialControllerTest() {
        Create<Nimbo::NimboEventManager>("Tracking");
        engine::GameObject* canvas = engine::DefaultControls::CreateCanvas("Tutorial");
        // The scope stays open to the end of the constructor, so all the fields below are assigned
        // within it.
        engine::BuildScope scope(world);
        tutorial = Create<TutorialController>("Tutorial");
        animator = tutorial->gameObject()->AddComponent<engine::Animator>();
        animator->SetController(TutorialPopupTriggers());
        tutorial->popupAnimator = animator;
        tutorial->tutorialTextDisplay = engine::DefaultControls::CreateText("Text", &canvas->transform(), "");
        tutorial->speechBubbleTransform =
            tutorial->tutorialTextDisplay->GetComponent<engine::RectTransform>();
    }

    // Events are stored as one text, name and step joined by a colon, such as
    // "TutorialStepStarted:TutorialCollectXP", and must match in full.
    bool Logged(const std::string& event, const std::string& step) const {
        for (const auto& e : game.designEvents)
            if (e.event == event + ":" + step) return true;
        return false;
    }

    TutorialController* tutorial = nullptr;
    engine::Animator* animator = nullptr;
};

} // namespace

TEST_F(TutorialControllerTest, ExplainingOpensThePopupWithTheTextAtItsHeight) {
    tutorial->ExplainTutorialStep("TutorialFirstLevelUpLottery", "Level up!",
                                  TutorialController::bigSpeechBubbleSize);
    EXPECT_EQ(tutorial->tutorialTextDisplay->text, "Level up!");
    EXPECT_EQ(tutorial->speechBubbleTransform->sizeDelta.y, 132.0f);
    EXPECT_TRUE(animator->IsTriggerSet(TutorialController::OpenPortraitTrigger));
    EXPECT_TRUE(animator->IsTriggerSet(TutorialController::OpenSpeechBubbleTrigger));
    EXPECT_TRUE(Logged("TutorialStepStarted", "TutorialFirstLevelUpLottery"));
}

TEST_F(TutorialControllerTest, ADelayedExplanationWaitsItsTime) {
    tutorial->ExplainTutorialStepDelayed("TutorialSecondLevelUpLottery", "Choose!", 1.0f, 100.0f);
    // 40 ticks of 0.02 seconds make 0.8 seconds, short of the 1 second delay. The 20 further ticks
    // bring it to 1.2 seconds, far enough past it that rounding cannot decide the result.
    for (int i = 0; i < 40; ++i)
        world.Tick(0.02f);
    EXPECT_EQ(tutorial->tutorialTextDisplay->text, "");
    for (int i = 0; i < 20; ++i)
        world.Tick(0.02f);
    EXPECT_EQ(tutorial->tutorialTextDisplay->text, "Choose!");
}

TEST_F(TutorialControllerTest, CompletingAStepRemembersItAndClosesTheBubble) {
    struct Case {
        const char* step;
        bool portraitCloses;
    };
    const Case cases[] = {{"TutorialCollectXP", false},
                          {"TutorialFirstLevelUpLottery", true},
                          {"TutorialSecondLevelUpLottery", true},
                          {"TutorialKillZombies", false}};
    // No world tick runs between the rows. The portrait trigger set in the third row would still
    // be pending in the fourth if the calls there did not withdraw it.
    for (const Case& c : cases) {
        tutorial->ExplainTutorialStep(c.step, "text", 100.0f);
        tutorial->CompleteTutorialStep(c.step);
        EXPECT_TRUE(TutorialController::IsStepDone(c.step)) << c.step;
        // The step's name is itself the key in the store, with 1 for done.
        EXPECT_EQ(engine::PreferenceStore::Instance()->GetInt(c.step, 0), 1) << c.step;
        EXPECT_TRUE(animator->IsTriggerSet(TutorialController::CloseSpeechBubbleTrigger)) << c.step;
        // Explaining set this trigger a moment ago; completing must take it back, or opening and
        // closing would both be pending.
        EXPECT_FALSE(animator->IsTriggerSet(TutorialController::OpenSpeechBubbleTrigger)) << c.step;
        EXPECT_EQ(animator->IsTriggerSet(TutorialController::ClosePortraitTrigger), c.portraitCloses)
            << c.step;
        EXPECT_TRUE(Logged("TutorialStepCompletet", c.step)) << c.step;
    }
}
