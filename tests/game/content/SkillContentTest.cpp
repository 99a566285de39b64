/*
 * Checks the shipped skill tree and the messages for broken ones. The content is loaded once for
 * the suite; the broken trees are small JSON texts written here and loaded against it, so stat
 * names are resolved against real stats. Those cases compare the full message, which holds the
 * file, the path and the rule.
 */
#include "game/content/ContentLoader.h"
#include "game/content/SkillLoader.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace game;

namespace {

struct SkillContent : ::testing::Test {
    static void SetUpTestSuite() {
        ContentLoadResult result = ContentLoader::LoadFolder(SCRAPDRIVE_SOURCE_DIR "/data");
        ASSERT_FALSE(result.error) << result.error->Message();
        content = std::move(result.content);
    }
    SkillsLoadResult Load(const std::string& json) const { return SkillLoader::Load(json, *content); }
    static inline std::unique_ptr<GameContent> content;
};

TEST_F(SkillContent, TheShippedTreeHasPricedStatNodesWithRequirements) {
    const auto& nodes = content->skills->nodes;
    EXPECT_GE(nodes.size(), 12u);
    bool wholeNodeRequirement = false;
    for (const auto& node : nodes) {
        const SkillStatData& skill = *node.skill;
        // Level i and stat value i belong together, so the two lists must be of equal length.
        EXPECT_EQ(skill.statData.StatValues.size(), skill.skillLevels.size()) << skill.Id();
        for (const SkillLevel& level : skill.skillLevels)
            EXPECT_GT(level.Cost(), 0) << skill.Id();
        // A required level of 0 asks for the whole node. The flag gathers over all nodes, so one
        // such requirement anywhere in the tree is enough.
        for (const SkillLevelRequirement& requirement : skill.RequiredSkills())
            wholeNodeRequirement |= requirement.requiredLevel == 0;
    }
    EXPECT_TRUE(wholeNodeRequirement);
}

TEST_F(SkillContent, BrokenNodesAreRefusedWithTheirPlace) {
    // A valid level, shared by the cases whose mistake lies elsewhere, so that the level itself
    // gives no reason for a refusal.
    const std::string level = R"({"cost": 10, "stat": "MaxHealth", "value": 5})";
    struct Case {
        std::string json;
        std::string message;
    };
    // The repeated id is reported at the second node, index 1, as the first use is fine. A
    // requirement may only point back to an earlier node, so the unknown "B" is refused at the
    // requirement that names it, down to its skill field.
    const Case cases[] = {
        {R"({"skills": [{"id": "A", "displayName": "A", "position": [0, 0], "levels": []}]})",
         "skills.json: skills[0].levels: must list at least one level"},
        {R"({"skills": [{"id": "A", "displayName": "A", "position": [0, 0], "levels": [)" + level +
             R"(]}, {"id": "A", "displayName": "B", "position": [0, 0], "levels": [)" + level + "]}]}",
         "skills.json: skills[1].id: repeats an earlier id"},
        {R"({"skills": [{"id": "A", "displayName": "A", "position": [0, 0], "requires": [{"skill": "B", "level": 1}], "levels": [)" +
             level + "]}]}",
         "skills.json: skills[0].requires[0].skill: names no earlier skill node"},
        {R"({"skills": [{"id": "A", "displayName": "A", "position": [0, 0], "levels": [{"cost": 1, "stat": "Nope", "value": 1}]}]})",
         "skills.json: skills[0].levels[0].stat: names no stat"},
        {R"({"skills": [{"id": "A", "displayName": "A", "position": [0, 0], "levels": [{"cost": -1, "stat": "MaxHealth", "value": 1}]}]})",
         "skills.json: skills[0].levels[0].cost: must be from 0 to 100000000"},
    };
    for (const Case& c : cases) {
        SkillsLoadResult result = Load(c.json);
        // Stops here if the tree was accepted, because the error is dereferenced on the next line.
        ASSERT_TRUE(result.error) << c.message;
        EXPECT_EQ(result.error->Message(), c.message);
    }
}

} // namespace
