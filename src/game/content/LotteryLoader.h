#pragma once

#include "game/content/ContentError.h"
#include "game/content/LotteryContent.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace game {

struct GameContent;

struct LotteryLoadResult {
    std::unique_ptr<LotteryContent> lottery; // null when refused
    std::optional<ContentError> error;
};

// Reads the choice screens of lottery.json against the loaded items, weapons and levels: the
// rarity table (30 rows, each row's chances within 100), the upgrade pools, a weapon pool for
// every level, and the card and screen animations the screens' rules need.
class LotteryLoader {
public:
    static constexpr const char* kFile = "lottery.json";

    static LotteryLoadResult Load(const std::string& json, const GameContent& content);
    static LotteryLoadResult LoadFile(const std::filesystem::path& dataFolder, const GameContent& content);
};

} // namespace game
