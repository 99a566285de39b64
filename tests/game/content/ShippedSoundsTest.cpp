#include "engine/audio/SoundBank.h"
#include "game/content/ContentLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace game;

namespace {

// Every shipped sound, rendered once for the suite.
struct ShippedSounds : ::testing::Test {
    static void SetUpTestSuite() {
        ContentLoadResult result = ContentLoader::LoadFolder(SCRAPDRIVE_SOURCE_DIR "/data");
        ASSERT_FALSE(result.error) << result.error->Message();
        content = std::move(result.content);
        content->sounds->RenderAll();
    }
    static inline std::unique_ptr<GameContent> content;
};

float LargestStep(const std::vector<float>& s) {
    float step = 0.0f;
    for (std::size_t i = 1; i < s.size(); ++i)
        step = std::max(step, std::fabs(s[i] - s[i - 1]));
    return step;
}

} // namespace

TEST_F(ShippedSounds, EverySoundIsHeardWithoutClippingAndLastsItsLength) {
    for (const auto& [name, sound] : content->sounds->Sounds()) {
        float peak = 0.0f;
        for (float s : sound.samples)
            peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.02f) << name << " is all but silent";
        EXPECT_LE(peak, 1.0f) << name << " clips on its own";
        EXPECT_NEAR(static_cast<float>(sound.samples.size()) / engine::Synth::kSampleRate, sound.length,
                    0.001f)
            << name;
    }
}

TEST_F(ShippedSounds, LoopsJoinWithoutAClick) {
    int loops = 0;
    for (const auto& [name, sound] : content->sounds->Sounds()) {
        if (!sound.loop) continue;
        ++loops;
        const float seam = std::fabs(sound.samples.front() - sound.samples.back());
        EXPECT_LE(seam, LargestStep(sound.samples)) << name;
    }
    EXPECT_GE(loops, 5) << "the engine, the skid and three pieces of music";
}
