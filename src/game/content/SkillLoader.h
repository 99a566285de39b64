#pragma once

#include "game/content/ContentError.h"
#include "game/content/SkillTreeContent.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace game {

struct GameContent;

struct SkillsLoadResult {
    std::unique_ptr<SkillTreeContent> skills; // null when refused
    std::optional<ContentError> error;
};

// Reads and checks the skill nodes: unique ids, stats that exist, one value per level, costs that
// are not negative and requirements that name earlier nodes and levels they have.
class SkillLoader {
public:
    static constexpr const char* kFile = "skills.json";

    static SkillsLoadResult Load(const std::string& json, const GameContent& content);
    static SkillsLoadResult LoadFile(const std::filesystem::path& dataFolder, const GameContent& content);
};

} // namespace game
