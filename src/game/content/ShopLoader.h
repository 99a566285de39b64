#pragma once

#include "game/content/ContentError.h"

#include <filesystem>
#include <optional>
#include <string>

namespace game {

// The garage shop's offers.
struct ShopContent {
    // Gems for a rewarded video, then a wait before the next one.
    struct GemsVideo {
        std::string placement;
        int gems = 25;
        float lockMinutes = 30.0f;
    };
    GemsVideo gemsVideo;
};

struct ShopLoadResult {
    std::optional<ShopContent> shop; // empty when refused
    std::optional<ContentError> error;
};

class ShopLoader {
public:
    static constexpr const char* kFile = "shop.json";

    static ShopLoadResult Load(const std::string& json);
    static ShopLoadResult LoadFile(const std::filesystem::path& dataFolder);
};

} // namespace game
