#include "app/ChoicePicker.h"

#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/lottery/Lottery.h"
#include "game/lottery/RunFixture.h"

#include <gtest/gtest.h>

namespace {

// Three cards side by side on a 1280-pixel screen, common, rare and epic from left to right.
class ChoicePickerTest : public lotterytest::RunFixture {
protected:
    ChoicePickerTest() {
        lottery = Create<game::Lottery>("Choice");
        lottery->lotteryItemDisplays = Cards();
        const game::Rarity rarities[] = {game::Rarity::common, game::Rarity::rare, game::Rarity::epic};
        for (int i = 0; i < 3; ++i) {
            game::LotteryItemDisplay& card = *lottery->lotteryItemDisplays[static_cast<std::size_t>(i)];
            card.GetComponent<engine::RectTransform>()->anchoredPosition = {-300.0f + 300.0f * i, 0.0f};
            card.ShowStatItem(Item("Card" + std::to_string(i), rarities[i]));
            card.SetIsEnabled(true);
        }
        Begin();
    }
    // A lesson's dark panel over the screen from this many pixels off its left edge.
    void Cover(float fromLeft) {
        engine::GameObject* canvas = engine::DefaultControls::CreateCanvas("Lesson", 50);
        engine::Image* panel = engine::DefaultControls::CreatePanel("Blocker", &canvas->transform());
        panel->GetComponent<engine::RectTransform>()->Stretch(fromLeft, 0.0f, 0.0f, 0.0f);
        panel->raycastTarget = true;
        world.Tick(0.02f);
    }

    game::Lottery* lottery = nullptr;
};

} // namespace

TEST_F(ChoicePickerTest, TakesTheRarestCardAFingerCanReach) {
    EXPECT_EQ(app::PickCard(*lottery), 2);
    Cover(480.0f); // the middle and right cards
    EXPECT_EQ(app::PickCard(*lottery), 0);
    Cover(0.0f);
    EXPECT_EQ(app::PickCard(*lottery), -1);
}
