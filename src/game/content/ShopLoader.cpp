/*
 * Reads the shop's rewarded-video offer from JSON, with a range check on its gems and its lock
 * time. LoadFile fetches the text and passes it to Load, and both return either a shop or the
 * first error.
 */
#include "game/content/ShopLoader.h"

#include "game/content/JsonReader.h"

namespace game {

ShopLoadResult ShopLoader::Load(const std::string& json) {
    ContentErrors errors;
    const std::optional<nlohmann::json> document = ParseContent(json, kFile, errors);
    if (!document) return ShopLoadResult{std::nullopt, errors.First()};
    ShopContent shop;
    const JsonReader root(*document, kFile, "", errors);
    if (root.Object({"gemsVideo"})) {
        const JsonReader offer = root.Field("gemsVideo");
        if (offer.Object({"placement", "gems", "lockMinutes"})) {
            shop.gemsVideo.placement = offer.Field("placement").Id();
            shop.gemsVideo.gems = offer.Field("gems").Int(1, 100000);
            shop.gemsVideo.lockMinutes = offer.Field("lockMinutes").Number(0.0f, 10080.0f);
        }
    }
    // Reading goes on after a refused field, so shop may be partly filled here and must not be
    // returned once something has failed.
    if (errors.Failed()) return ShopLoadResult{std::nullopt, errors.First()};
    return ShopLoadResult{shop, std::nullopt};
}

ShopLoadResult ShopLoader::LoadFile(const std::filesystem::path& dataFolder) {
    ContentErrors errors;
    const std::optional<std::string> text = ReadContentFile(dataFolder, kFile, errors);
    if (!text) return ShopLoadResult{std::nullopt, errors.First()};
    return Load(*text);
}

} // namespace game
