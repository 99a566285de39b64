/*
 * Renders the shipped sounds once and checks the samples themselves: loudness, length and the
 * joint of the loops. It also checks that each sound has a user, either in the game's own list of
 * names or as a string value in another content file. The helpers scan plain text and sample
 * arrays, so nothing is played.
 */
#include "engine/audio/SoundBank.h"
#include "game/content/ContentLoader.h"
#include "game/core/GameAudio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

using namespace game;

namespace {

// Every shipped sound, rendered once for the suite.
struct ShippedSounds : ::testing::Test {
    static void SetUpTestSuite() {
        ContentLoadResult result = ContentLoader::LoadFolder(SCRAPDRIVE_SOURCE_DIR "/data");
        ASSERT_FALSE(result.error) << result.error->Message();
        content = std::move(result.content);
        // The tests read the samples directly, so they are rendered here before any of them runs.
        content->sounds->RenderAll();
    }
    static inline std::unique_ptr<GameContent> content;
};

// The largest jump between neighbouring samples, used as the measure of how abrupt a sound already
// is. {0, 0.3, 0.1} gives 0.3, and fewer than two samples give 0.
float LargestStep(const std::vector<float>& s) {
    float step = 0.0f;
    for (std::size_t i = 1; i < s.size(); ++i)
        step = std::max(step, std::fabs(s[i] - s[i - 1]));
    return step;
}

// Whether the text names the sound as a value (a key of the same spelling is no use of it).
bool NamesAsValue(const std::string& text, const std::string& name) {
    // With the quotes included, a search for Hit does not stop at HitHard.
    const std::string quoted = "\"" + name + "\"";
    for (std::size_t at = text.find(quoted); at != std::string::npos; at = text.find(quoted, at + 1)) {
        // In {"Horn": 1, "clip": "Horn"} the first match is followed by a colon and passed over,
        // and the second counts. A match at the very end of the text counts too.
        const std::size_t next = text.find_first_not_of(" \t\r\n", at + quoted.size());
        if (next == std::string::npos || text[next] != ':') return true;
    }
    return false;
}

// Every content file but the sounds themselves, as one text.
std::string ContentText() {
    std::string text;
    for (const auto& entry : std::filesystem::directory_iterator(SCRAPDRIVE_SOURCE_DIR "/data")) {
        // The sounds file is left out because it names each sound itself, which would hide one
        // that has no user.
        if (entry.path().extension() != ".json" || entry.path().filename() == "sounds.json") continue;
        std::ifstream file(entry.path());
        text.append(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    return text;
}

} // namespace

// A sound nobody plays is noise made for nothing.
TEST_F(ShippedSounds, EverySoundIsPlayedByTheGameOrNamedByContent) {
    const std::set<std::string> played(std::begin(GameAudio::kGameSounds), std::end(GameAudio::kGameSounds));
    const std::string text = ContentText();
    for (const auto& [name, sound] : content->sounds->Sounds())
        EXPECT_TRUE(played.count(name) > 0 || NamesAsValue(text, name))
            << name << " is in sounds.json but nothing plays it";
}

TEST_F(ShippedSounds, EverySoundIsHeardWithoutClippingAndLastsItsLength) {
    for (const auto& [name, sound] : content->sounds->Sounds()) {
        float peak = 0.0f;
        for (float s : sound.samples)
            peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.02f) << name << " is all but silent";
        EXPECT_LE(peak, 1.0f) << name << " clips on its own";
        // Sample count over sample rate is the length in seconds, allowed to differ by a
        // millisecond for rounding to whole samples.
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
        // When a loop repeats, its last sample is followed by its first. That jump may be no
        // larger than one found inside the sound: with a largest step of 0.05, a seam of 0.04
        // passes and one of 0.2 fails.
        const float seam = std::fabs(sound.samples.front() - sound.samples.back());
        EXPECT_LE(seam, LargestStep(sound.samples)) << name;
    }
    // Without a minimum the test would pass if no sound were marked as a loop.
    EXPECT_GE(loops, 5) << "the engine, the skid and three pieces of music";
}
