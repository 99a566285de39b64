/*
 * Builds the skill tree from JSON, node by node in the order of the list. Each finished node joins
 * the tree at once, and later nodes look their requirements up there, so a node must stand after
 * the ones it requires. Stats are looked up in the game content passed in, which therefore needs
 * its stats loaded first. Failures gather while reading goes on, and one is enough to drop the
 * whole tree.
 */
#include "game/content/SkillLoader.h"

#include "game/content/GameContent.h"
#include "game/content/JsonReader.h"

namespace game {

namespace {

class SkillReader {
public:
    SkillReader(const GameContent& content, SkillTreeContent& tree) : content(content), tree(tree) {}

    void ReadNode(const JsonReader& entry) {
        if (!entry.Object({"id", "displayName", "icon", "position", "requires", "levels"})) return;
        auto node = std::make_unique<SkillStatData>();
        const JsonReader id = entry.Field("id");
        node->Identifier = id.Id();
        // The node is not in the tree yet, so Find sees just the earlier ones and cannot match the
        // node with itself.
        if (Find(node->Identifier)) id.Fail("repeats an earlier id");
        node->displayName = entry.Field("displayName").Id();
        if (auto icon = entry.OptionalField("icon")) node->icon = icon->String();
        const engine::Vector2 position = ReadPosition(entry.Field("position"));
        // Read before the node joins the tree, so a node that requires itself is refused like an
        // unknown one, and requirements cannot form a circle.
        if (auto requirements = entry.OptionalField("requires"))
            for (const JsonReader& requirement : requirements->Items())
                ReadRequirement(requirement, *node);
        const JsonReader levels = entry.Field("levels");
        for (const JsonReader& level : levels.Items())
            ReadLevel(level, *node);
        if (node->skillLevels.empty()) levels.Fail("must list at least one level");
        tree.nodes.push_back({std::move(node), position});
    }

private:
    const SkillStatData* Find(const std::string& id) const {
        for (const SkillTreeContent::Node& node : tree.nodes)
            if (node.skill->Identifier == id) return node.skill.get();
        return nullptr;
    }

    engine::Vector2 ReadPosition(const JsonReader& field) const {
        const std::vector<JsonReader> xy = field.Items();
        // The size is checked before xy[0] and xy[1] are used; a list of another length gives a
        // default position and a failure.
        if (xy.size() != 2) {
            field.Fail("must be [x, y]");
            return {};
        }
        return {xy[0].Number(-2000.0f, 2000.0f), xy[1].Number(-2000.0f, 2000.0f)};
    }

    void ReadRequirement(const JsonReader& entry, SkillStatData& node) const {
        if (!entry.Object({"skill", "level"})) return;
        const JsonReader skill = entry.Field("skill");
        const SkillStatData* required = Find(skill.String());
        if (!required) {
            skill.Fail("names no earlier skill node");
            return;
        }
        const JsonReader level = entry.Field("level");
        const int requiredLevel = level.Int();
        // Both ends are allowed: if MaxLevel() is 3, then 0 to 3 pass and 4 is refused. This
        // relies on the required node having its levels already, which holds because it was read
        // in full before.
        if (requiredLevel < 0 || requiredLevel > required->MaxLevel())
            level.Fail("must be from 0 (the whole node) to the required node's " +
                       std::to_string(required->MaxLevel()) + " levels");
        // Keeps a plain pointer to the required node. The tree owns nodes through unique_ptr, so
        // growing the vector does not move the node, but the tree must outlive its use.
        node.requiredSkills.push_back({required, requiredLevel});
    }

    // Each level is a price, the level's stat value and the text after the numbers.
    void ReadLevel(const JsonReader& entry, SkillStatData& node) const {
        if (!entry.Object({"cost", "stat", "value", "description"})) return;
        const JsonReader cost = entry.Field("cost");
        SkillLevel& level = node.skillLevels.emplace_back();
        level.cost = cost.Int(0, 100000000);
        const JsonReader statField = entry.Field("stat");
        const Stat* stat = content.stats.Find(statField.String());
        if (!stat) statField.Fail("names no stat");
        const float value = entry.Field("value").Number(-100000.0f, 100000.0f);
        auto description = entry.OptionalField("description");
        // Without a description the stat's display name stands in, or an empty text if the stat
        // was not found.
        level.description = description ? description->String() : (stat ? stat->DisplayName : std::string());
        // An unknown stat still adds a default value, so StatValues keeps one entry per entry of
        // skillLevels and the same index fits both.
        node.statData.StatValues.push_back(stat ? std::make_shared<const StatValue>(*stat, value)
                                                : std::make_shared<const StatValue>());
    }

    const GameContent& content;
    SkillTreeContent& tree;
};

} // namespace

SkillsLoadResult SkillLoader::Load(const std::string& json, const GameContent& content) {
    ContentErrors errors;
    const std::optional<nlohmann::json> document = ParseContent(json, kFile, errors);
    if (!document) return SkillsLoadResult{nullptr, errors.First()};
    auto tree = std::make_unique<SkillTreeContent>();
    const JsonReader root(*document, kFile, "", errors);
    if (root.Object({"skills"})) {
        SkillReader reader(content, *tree);
        for (const JsonReader& entry : root.Field("skills").Items())
            reader.ReadNode(entry);
    }
    if (errors.Failed()) return SkillsLoadResult{nullptr, errors.First()};
    return SkillsLoadResult{std::move(tree), std::nullopt};
}

SkillsLoadResult SkillLoader::LoadFile(const std::filesystem::path& dataFolder, const GameContent& content) {
    ContentErrors errors;
    const std::optional<std::string> text = ReadContentFile(dataFolder, kFile, errors);
    if (!text) return SkillsLoadResult{nullptr, errors.First()};
    return Load(*text, content);
}

} // namespace game
