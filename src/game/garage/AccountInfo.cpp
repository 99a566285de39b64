/*
 * Turns the stored experience total into an account level and a bar spanning that level's share of
 * the total. UpdateAccountLevel adds up the thresholds until the sum exceeds the experience, then
 * passes the bounds to ShowBar.
 */
#include "game/garage/AccountInfo.h"

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

void AccountInfo::UpdateAccountLevel() {
    currentAccountXp = engine::PreferenceStore::Instance()->GetInt(AccountXpKey, 0);
    if (accountLevelThresholds.empty()) {
        engine::Log::Error("AccountInfo: no account level thresholds");
        return;
    }
    const int count = static_cast<int>(accountLevelThresholds.size());
    // Past the last level the bar shows that one full.
    long long sum = 0;
    currentAccountLevel = count - 1;
    for (int i = 0; i < count; ++i) {
        sum += accountLevelThresholds[static_cast<std::size_t>(i)];
        // Reaching a sum exactly counts as the next level. With thresholds 100 and 200, 150
        // experience fails 150 < 100 and passes 150 < 300: level 1, on a bar from 100 to 300.
        if (currentAccountXp < sum) {
            currentAccountLevel = i;
            break;
        }
    }
    const long long start = sum - accountLevelThresholds[static_cast<std::size_t>(currentAccountLevel)];
    ShowBar(static_cast<float>(start), static_cast<float>(sum), static_cast<float>(currentAccountXp));
    if (levelDisplay) levelDisplay->text = std::to_string(currentAccountLevel);
}

// The range is moved so that it never turns inside out on the way.
void AccountInfo::ShowBar(float start, float end, float value) {
    if (!accountXpSlider) return;
    // Going from 100..300 down to 0..50, setting the maximum first would put it below the old
    // minimum.
    if (end < accountXpSlider->minValue()) {
        accountXpSlider->SetMinValue(start);
        accountXpSlider->SetMaxValue(end);
    } else {
        accountXpSlider->SetMaxValue(end);
        accountXpSlider->SetMinValue(start);
    }
    accountXpSlider->SetValue(value);
}

} // namespace game
