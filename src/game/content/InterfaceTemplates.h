#pragma once

namespace game {

class JsonReader;
class ContentErrors;
struct GameContent;

// The looks of ui.json made into templates: the direction arrow ("DirectionArrow") that points
// at bosses and chests from the edge of the car's surroundings.
struct InterfaceTemplates {
    static constexpr const char* kFile = "ui.json";
    static constexpr const char* kDirectionArrow = "DirectionArrow";
    // Name of the level's canvas the arrow pictures go on.
    static constexpr const char* kLevelCanvas = "InGame";

    static void Load(const JsonReader& root, GameContent& content, const ContentErrors& errors);
};

} // namespace game
