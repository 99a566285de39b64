#pragma once

namespace game {

class ContentErrors;
class JsonReader;
struct GameContent;

// The levels of levels.json with their difficulty curves and time slots; waves name enemy kinds
// of enemies.json. Refuses what would break a level's director: a level without time slots, a
// slot with nothing to top up from (every slot becomes current in its turn), a top-up wave that
// adds no difficulty, a level that never brings its end boss.
struct LevelLoader {
    static void Load(const JsonReader& root, GameContent& content, const ContentErrors& errors);
};

} // namespace game
