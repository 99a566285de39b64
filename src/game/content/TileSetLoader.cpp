/*
 * Reads the ground of the levels from JSON: tile sets first, then the levels that pick a set by
 * name. For a set, the palette is read before everything that may name a colour, then the road is
 * turned into shapes along the four edges, and the tiles' features into lists of polygons, discs,
 * rings and lines. Compound features such as houses and wrecks are broken down into those same
 * simple shapes. Levels get their templates made as they are read. Failures are gathered on the
 * way, and a single one refuses the whole result.
 */
#include "game/content/TileSetLoader.h"

#include "engine/math/Mathf.h"
#include "game/content/JsonReader.h"
#include "game/content/TileTemplates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <string_view>

namespace game {

namespace {

using engine::Color;
using engine::Vector2;
using Kind = TileShape::Kind;

// Tile coordinates have their origin at the tile's centre, so the edges lie at plus and minus
// kHalf.
constexpr float kHalf = TileSetLoader::kTileHalf;
// How far the ground reaches under an opaque road or kerb: enough that no seam opens along its
// inner edge, whichever way the tile is turned.
constexpr float kGroundUnderRoad = 1.0f;
// ReadFeature looks for these keys, and its Object call and its chain of branches must know them
// too. The chain ends in a plain else for the crater, so a kind added here without a branch of its
// own would be drawn as one.
constexpr std::array<std::string_view, 10> kFeatureKinds = {"rect",  "circle", "ring",  "poly",   "line",
                                                            "house", "tree",   "wreck", "rubble", "crater"};

// Turns about the origin, from the x axis towards the y axis: (0, 1) by 90 degrees gives (-1, 0).
Vector2 Turned(Vector2 v, float degrees) {
    const float r = degrees * engine::Mathf::Deg2Rad;
    return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r)};
}

// The corners of a unit square are scaled to the full size, turned about the centre and then moved
// into place. Size (4, 2) puts the third corner at (2, 1) from the centre before the turn. They
// are listed around the outline, which a polygon needs to avoid crossing itself.
TileShape Box(Vector2 centre, Vector2 size, float angle, Color color) {
    TileShape s;
    s.kind = Kind::polygon;
    s.color = color;
    for (const Vector2 corner :
         {Vector2{-0.5f, -0.5f}, Vector2{0.5f, -0.5f}, Vector2{0.5f, 0.5f}, Vector2{-0.5f, 0.5f}})
        s.points.push_back(centre + Turned(Vector2::Scale(corner, size), angle));
    return s;
}

TileShape Disc(Vector2 centre, float radius, Color color) {
    TileShape s;
    s.kind = Kind::circle;
    s.color = color;
    s.at = centre;
    s.radius = radius;
    return s;
}

TileShape Ring(Vector2 centre, float radius, float thickness, Color color) {
    TileShape s = Disc(centre, radius, color);
    s.kind = Kind::ring;
    s.thickness = thickness;
    return s;
}

// The same scatter for the same feature on every load, apart from the game's own random draws.
class Scatter {
public:
    // The + 1 makes seed 0 start from state 1; from a state of 0 the shifts below would give 0 for
    // good.
    explicit Scatter(std::uint32_t seed) : state(seed * 2654435761u + 1u) {}
    // One xorshift step, then the state is cut to 10000 even steps from min to max, both ends
    // included: for 0 to 360, a remainder of 0 gives 0 and 9999 gives 360.
    float Next(float min, float max) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return min + (max - min) * static_cast<float>(state % 10000u) / 9999.0f;
    }

private:
    std::uint32_t state;
};

const Color kShadow{0.0f, 0.0f, 0.0f, 0.35f};

// Scales the colour channels and keeps the alpha, so a see-through colour stays as see-through.
Color Shade(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

// Fills a TileSets it does not own. The palette member belongs to the set being read and is
// replaced at the next one, so colour names have no meaning from one set to another.
class TileSetReader {
public:
    explicit TileSetReader(TileSets& out) : out(out) {}

    void Read(const JsonReader& root, std::size_t levelCount) {
        if (!root.Object({"tileSets", "levels"})) return;
        for (const JsonReader& entry : root.Field("tileSets").Items())
            ReadSet(entry);
        const JsonReader levels = root.Field("levels");
        for (const JsonReader& entry : levels.Items())
            ReadLevel(entry);
        // A level with an unknown tile set is not added, so it also makes this count fall short.
        if (out.levels.size() != levelCount)
            levels.Fail("must give the ground of each of the " + std::to_string(levelCount) + " levels");
    }

private:
    void ReadSet(const JsonReader& entry) {
        if (!entry.Object({"name", "palette", "ground", "road", "driftSmoke", "startTile", "tiles"})) return;
        auto set = std::make_unique<TileSetLook>();
        set->name = entry.Field("name").Id();
        // The set is added to out.sets at the end of this method, so FindSet compares with earlier
        // sets and not with this one.
        if (FindSet(set->name)) entry.Field("name").Fail("repeats an earlier tile set");
        ReadPalette(entry.Field("palette"));
        set->ground = Colour(entry.Field("ground"));
        ReadRoad(entry.Field("road"), *set);
        set->driftSmoke = Colour(entry.Field("driftSmoke"));
        set->startTile = ReadTile(entry.Field("startTile"));
        const JsonReader tiles = entry.Field("tiles");
        for (const JsonReader& tile : tiles.Items())
            set->tiles.push_back(ReadTile(tile));
        if (set->tiles.empty()) tiles.Fail("must list at least one tile");
        out.sets.push_back(std::move(set));
    }

    void ReadPalette(const JsonReader& field) {
        // Without this, a colour name left out of this palette could still be found from the set
        // before.
        palette.clear();
        // items() of nlohmann::json also walks arrays, with indexes as names, so the type is
        // checked first.
        if (!field.Json().is_object()) {
            field.Fail("must be an object of named colours");
            return;
        }
        for (const auto& [name, value] : field.Json().items()) {
            (void)value;
            // Palette entries must be written as hex colours; one entry cannot refer to another by
            // name.
            palette[name] = field.Field(name).HexColor();
        }
    }

    // "#RRGGBB(AA)" or the name of a colour of the set's palette.
    Color Colour(const JsonReader& field) const {
        // The first character decides: with '#' the field is read as a hex colour, otherwise the
        // text is looked up in the palette. An empty text goes to the lookup as well.
        const std::string text = field.String();
        if (!text.empty() && text[0] == '#') return field.HexColor();
        const auto found = palette.find(text);
        if (found == palette.end()) {
            field.Fail("names no colour of the palette");
            return {};
        }
        return found->second;
    }
    // For colours the code asks for by a fixed name. No field holds that name, so the failure is
    // put on the feature that needs the colour.
    Color PaletteColour(const JsonReader& at, const char* name) const {
        const auto found = palette.find(name);
        if (found != palette.end()) return found->second;
        at.Fail(std::string("needs the palette colour \"") + name + "\"");
        return {};
    }

    // Widths and lengths of markings and lines, within a tile.
    static float Length(const JsonReader& field) { return field.Number(0.05f, 2.0f * kHalf); }

    // Half a road inside each edge, with its kerb and the inner half of the centre markings.
    void ReadRoad(const JsonReader& field, TileSetLook& set) {
        if (!field.Object({"width", "color", "kerbWidth", "kerbColor", "dashLength", "dashGap", "dashWidth",
                           "dashColor"}))
            return;
        // The width is that of the whole road, and a tile draws the half on its own side of the
        // edge. A width of 12 gives 6 here, and the neighbouring tile adds the other 6.
        const float half = Length(field.Field("width")) * 0.5f;
        // Two half roads face each other across the tile, so this limit keeps them together under
        // half of its width.
        if (half >= kHalf * 0.5f)
            field.Field("width").Fail("must leave room for the block between the roads");
        const Color road = Colour(field.Field("color"));
        const float kerb = field.Field("kerbWidth").Number(0.0f, 10.0f);
        const Color kerbColour = Colour(field.Field("kerbColor"));
        const float dashLength = Length(field.Field("dashLength"));
        const float dashGap = Length(field.Field("dashGap"));
        const float dashWidth = Length(field.Field("dashWidth"));
        const Color dash = Colour(field.Field("dashColor"));
        // Opaque, the road and its kerb hide the ground beneath them.
        float covered = kHalf;
        // Finds how far out from the centre the ground can be seen. With kHalf at 50, half at 6
        // and an opaque kerb of 1, covered is 43 and the ground ends at 44; with a see-through
        // kerb it is 44 and 45. A see-through road leaves covered at 50, and the min below stops
        // the ground at the tile's edge.
        if (road.a >= 1.0f)
            covered = kerb > 0.0f && kerbColour.a >= 1.0f ? kHalf - half - kerb : kHalf - half;
        set.groundHalf = std::min(covered + kGroundUnderRoad, kHalf);
        // With kHalf at 50 and half at 6, a road strip is centred at 47 and fills 44 to 50. Strips
        // run the full length of their edge, so they overlap in the tile's corners and form the
        // crossings there.
        for (int side = 0; side < 4; ++side) {
            const float turn = 90.0f * static_cast<float>(side);
            // Along the top edge, then turned to the others.
            set.edges.push_back(
                Box(Turned({0.0f, kHalf - half * 0.5f}, turn), {kHalf * 2.0f, half}, turn, road));
            // The kerb lies just inside the road and is shorter than it: in the same numbers it
            // runs from -44 to 44, ending where the side roads begin, so that it does not cut
            // across them.
            if (kerb > 0.0f)
                set.edges.push_back(Box(Turned({0.0f, kHalf - half - kerb * 0.5f}, turn),
                                        {(kHalf - half) * 2.0f, kerb}, turn, kerbColour));
            // Dashes centred on the edge, symmetric about its middle, left out of the crossings.
            const float pitch = dashLength + dashGap;
            // x is a dash's centre, so half a dash is added to test its outer end. With dashes of
            // 3 and gaps of 3 the centres are 0, 6, 12 and so on up to 42, whose end at 43.5 still
            // fits within 44. The loop needs a pitch above zero to end.
            for (float x = 0.0f; x + dashLength * 0.5f <= kHalf - half; x += pitch)
                for (const float at : {x, -x}) {
                    // Half of the dash's width lies on this tile and the neighbour draws the rest.
                    // A dashWidth of 0.4 gives a strip 0.2 wide centred 0.1 inside the edge.
                    set.edges.push_back(Box(Turned({at, kHalf - dashWidth * 0.25f}, turn),
                                            {dashLength, dashWidth * 0.5f}, turn, dash));
                    // x and -x are the same place for the middle dash, which would otherwise be
                    // added twice. The exact comparison works because x starts at the literal 0.
                    if (x == 0.0f) break;
                }
        }
    }

    TileLook ReadTile(const JsonReader& entry) {
        TileLook tile;
        // A refused entry gives back a tile with default values, which its caller still stores;
        // the recorded failure later drops the set with it.
        if (!entry.Object({"name", "allowRandomRotation", "features"})) return tile;
        tile.name = entry.Field("name").Id();
        if (auto turn = entry.OptionalField("allowRandomRotation")) tile.allowRandomRotation = turn->Bool();
        const auto features = entry.Field("features").Items();
        // The feature's index goes into the seed of its rubble, so putting a new feature before a
        // rubble heap changes how that heap looks.
        for (std::size_t i = 0; i < features.size(); ++i)
            ReadFeature(features[i], static_cast<std::uint32_t>(i), tile.shapes);
        return tile;
    }

    // Gives back count values even on failure, as zeros, so callers can index the result without
    // checking its size.
    static std::vector<float> Numbers(const JsonReader& field, std::size_t count) {
        std::vector<float> values;
        const auto items = field.Items();
        if (items.size() != count) {
            field.Fail("must hold " + std::to_string(count) + " numbers");
            return std::vector<float>(count, 0.0f);
        }
        for (const JsonReader& item : items)
            // A feature may reach a little over its tile's edge.
            values.push_back(item.Number(-2.0f * kHalf, 2.0f * kHalf));
        return values;
    }
    static std::vector<Vector2> Points(const JsonReader& field, std::size_t least) {
        std::vector<Vector2> points;
        for (const JsonReader& item : field.Items()) {
            const auto xy = Numbers(item, 2);
            points.push_back({xy[0], xy[1]});
        }
        // The short list is still returned, so the failure recorded here is what keeps a polygon
        // of two points out of the game.
        if (points.size() < least) field.Fail("must hold at least " + std::to_string(least) + " points");
        return points;
    }

    // Turns one entry into one or more shapes at the end of the tile's list. The key that names
    // the feature also holds its numbers: place first, then size or radius.
    void ReadFeature(const JsonReader& entry, std::uint32_t index, std::vector<TileShape>& shapes) const {
        if (!entry.Object({"rect", "circle", "ring", "poly", "line", "house", "tree", "wreck", "rubble",
                           "crater", "angle", "color", "width", "roof", "count"}))
            return;
        std::string_view kind;
        for (std::string_view k : kFeatureKinds)
            if (entry.OptionalField(k)) {
                // With two kinds in one entry the later in kFeatureKinds is read on with, but the
                // entry has already failed.
                if (!kind.empty()) entry.Fail("must be one feature");
                kind = k;
            }
        if (kind.empty()) {
            entry.Fail("must name its feature: rect, circle, ring, poly, line, house, tree, wreck, rubble or "
                       "crater");
            return;
        }
        const JsonReader shape = entry.Field(kind);
        // The rect, house and wreck branches use the angle; for the other kinds it is checked for
        // range and has no effect.
        const float angle =
            entry.OptionalField("angle") ? entry.Field("angle").Number(-360.0f, 360.0f) : 0.0f;
        // An authored colour takes the place of the branch's palette name, which is then not
        // looked up. A tree with its own colour thus needs no "tree" in the palette, but it still
        // needs "treeDark".
        auto colour = [&](const char* fallback) {
            return entry.OptionalField("color") ? Colour(entry.Field("color"))
                                                : PaletteColour(entry, fallback);
        };
        if (kind == "rect") {
            // Centre x and y, then the full width and height, not two corners.
            const auto v = Numbers(shape, 4);
            shapes.push_back(Box({v[0], v[1]}, {v[2], v[3]}, angle, colour("ground")));
        } else if (kind == "circle") {
            const auto v = Numbers(shape, 3);
            shapes.push_back(Disc({v[0], v[1]}, v[2], colour("ground")));
        } else if (kind == "ring") {
            const auto v = Numbers(shape, 4);
            shapes.push_back(Ring({v[0], v[1]}, v[2], v[3], colour("ground")));
        } else if (kind == "poly") {
            TileShape s;
            s.kind = Kind::polygon;
            s.points = Points(shape, 3);
            s.color = colour("ground");
            shapes.push_back(std::move(s));
        } else if (kind == "line") {
            TileShape s;
            s.kind = Kind::line;
            s.points = Points(shape, 2);
            s.width = entry.OptionalField("width") ? Length(entry.Field("width")) : 1.0f;
            s.color = colour("ground");
            shapes.push_back(std::move(s));
        } else if (kind == "house") {
            const auto v = Numbers(shape, 4);
            // A house takes its own colour from "roof" rather than "color"; its wall comes from
            // the palette.
            const Color roof =
                entry.OptionalField("roof") ? Colour(entry.Field("roof")) : PaletteColour(entry, "roof");
            House({v[0], v[1]}, {v[2], v[3]}, angle, PaletteColour(entry, "wall"), roof, shapes);
        } else if (kind == "tree") {
            const auto v = Numbers(shape, 3);
            Tree({v[0], v[1]}, v[2], PaletteColour(entry, "treeDark"), colour("tree"), shapes);
        } else if (kind == "wreck") {
            const auto v = Numbers(shape, 2);
            Wreck({v[0], v[1]}, angle, colour("wreck"), PaletteColour(entry, "wreckDark"), shapes);
        } else if (kind == "rubble") {
            const auto v = Numbers(shape, 3);
            const int count = entry.OptionalField("count") ? entry.Field("count").Int(1, 200) : 8;
            Rubble({v[0], v[1]}, v[2], count, index, colour("rubble"), PaletteColour(entry, "rubbleDark"),
                   shapes);
        } else {
            // A filled disc with a rim around it: radius 10 gives a ring of radius 11.5 and
            // thickness 3. An authored colour changes the rim, not the hole.
            const auto v = Numbers(shape, 3);
            shapes.push_back(Disc({v[0], v[1]}, v[2], PaletteColour(entry, "crater")));
            shapes.push_back(Ring({v[0], v[1]}, v[2] * 1.15f, v[2] * 0.3f, colour("rubble")));
        }
    }

    // Shapes are added from the bottom up: shadow, wall, roof, ridge. The shadow's offset is not
    // turned with the house, so within a tile the shadows of turned houses fall the same way.
    static void House(Vector2 at, Vector2 size, float angle, Color wall, Color roof,
                      std::vector<TileShape>& out) {
        out.push_back(Box(at + Vector2{1.2f, -1.2f}, size, angle, kShadow));
        out.push_back(Box(at, size, angle, wall));
        // Taking 1.2 off both sizes leaves a rim of wall 0.6 wide all round: a house of 10 by 8
        // gets a roof of 8.8 by 6.8.
        out.push_back(Box(at, size - Vector2{1.2f, 1.2f}, angle, roof));
        // The ridge along the longer side.
        TileShape ridge;
        ridge.kind = Kind::line;
        ridge.width = 0.5f;
        ridge.color = Shade(roof, 0.7f);
        // The ridge ends 1 unit short of the walls, so a 10 by 8 house has one 8 long. A square
        // house takes the x direction.
        const Vector2 half =
            size.x >= size.y ? Vector2{size.x * 0.5f - 1.0f, 0.0f} : Vector2{0.0f, size.y * 0.5f - 1.0f};
        ridge.points = {at - Turned(half, angle), at + Turned(half, angle)};
        out.push_back(std::move(ridge));
    }

    // The light disc is smaller and moved up and left, away from the shadow. With radius 2 it has
    // radius 1.3 and moves 0.4 on both axes, so it reaches about 1.87 from the centre and stays
    // inside the dark one.
    static void Tree(Vector2 at, float radius, Color dark, Color light, std::vector<TileShape>& out) {
        out.push_back(Disc(at + Vector2{radius * 0.3f, -radius * 0.3f}, radius, kShadow));
        out.push_back(Disc(at, radius, dark));
        out.push_back(Disc(at + Vector2{-radius * 0.2f, radius * 0.2f}, radius * 0.65f, light));
    }

    // A car of fixed size whose length runs along y at angle 0. Part offsets are turned by the
    // angle before they are added, so the parts stay in place on the body, while the shadow's
    // offset is left unturned.
    static void Wreck(Vector2 at, float angle, Color body, Color dark, std::vector<TileShape>& out) {
        out.push_back(Box(at + Vector2{0.5f, -0.5f}, {2.4f, 4.8f}, angle, kShadow));
        for (const Vector2 wheel :
             {Vector2{-1.15f, 1.4f}, Vector2{1.15f, 1.4f}, Vector2{-1.15f, -1.4f}, Vector2{1.15f, -1.4f}})
            out.push_back(Box(at + Turned(wheel, angle), {0.5f, 1.0f}, angle, dark));
        // Added after the wheels so that it covers their inner part. A wheel spans 0.9 to 1.4 from
        // the middle and the body ends at 1.1, which leaves 0.3 showing.
        out.push_back(Box(at, {2.2f, 4.5f}, angle, body));
        out.push_back(Box(at + Turned({0.0f, -0.3f}, angle), {1.8f, 2.2f}, angle, dark));
        out.push_back(Disc(at + Turned({0.5f, 1.4f}, angle), 0.45f, dark.WithAlpha(0.8f)));
    }

    static void Rubble(Vector2 at, float radius, int count, std::uint32_t seed, Color light, Color dark,
                       std::vector<TileShape>& out) {
        // Index and place together make the seed, so heaps at different places tend to differ:
        // index 2 at (10, 5) gives 2 + 135 = 137. The fabs is needed because converting a negative
        // float to an unsigned integer is undefined.
        Scatter scatter(seed + static_cast<std::uint32_t>(std::fabs(at.x * 7.0f + at.y * 13.0f)));
        for (int i = 0; i < count; ++i) {
            // A random distance at a random angle. Distances are spread evenly, not areas, so
            // pieces lie closer together near the middle. Just the centre is held within the
            // radius; corners may stick out.
            const Vector2 centre =
                at + Turned({scatter.Next(0.0f, radius), 0.0f}, scatter.Next(0.0f, 360.0f));
            const float size = scatter.Next(0.4f, 1.3f);
            TileShape s;
            s.kind = Kind::polygon;
            // Colour and corner count follow the index, not the random draws: of 8 pieces, 0, 3
            // and 6 are dark, and the even ones are triangles.
            s.color = i % 3 == 0 ? dark : light;
            const int corners = i % 2 == 0 ? 3 : 4;
            const float turn = scatter.Next(0.0f, 360.0f);
            // Corners go round in even steps, 120 degrees for a triangle and 90 for four corners,
            // at 0.6 to 1.0 of the size, which makes the outline uneven without letting it cross
            // itself.
            for (int c = 0; c < corners; ++c)
                s.points.push_back(
                    centre + Turned({size * scatter.Next(0.6f, 1.0f), 0.0f},
                                    turn + 360.0f * static_cast<float>(c) / static_cast<float>(corners)));
            out.push_back(std::move(s));
        }
    }

    // The pointer returned stays good while more sets are added, since the list holds the sets
    // through pointers; levels keep it for as long as the TileSets lives.
    const TileSetLook* FindSet(const std::string& name) const {
        for (const auto& set : out.sets)
            if (set->name == name) return set.get();
        return nullptr;
    }

    void ReadLevel(const JsonReader& entry) {
        if (!entry.Object({"tileSet", "tint"})) return;
        auto level = std::make_unique<LevelLook>();
        const JsonReader name = entry.Field("tileSet");
        level->set = FindSet(name.String());
        if (!level->set) {
            name.Fail("names no tile set");
            return;
        }
        // Hex colours only: by now the palette holds the colours of the last set read, which need
        // not be this level's.
        if (auto tint = entry.OptionalField("tint")) level->tint = tint->HexColor();
        // Called once the set and tint are in place and before the level is added, so the size is
        // this level's own index, 0 for the first.
        MakeLevelTemplates(*level, static_cast<int>(out.levels.size()));
        out.levels.push_back(std::move(level));
    }

    TileSets& out;
    // std::less<> lets find take a plain character string without making a std::string from it.
    std::map<std::string, Color, std::less<>> palette;
};

} // namespace

TileSetsLoadResult TileSetLoader::Load(const std::string& json, std::size_t levelCount) {
    ContentErrors errors;
    const std::optional<nlohmann::json> document = ParseContent(json, kFile, errors);
    if (!document) return TileSetsLoadResult{nullptr, errors.First()};
    auto tileSets = std::make_unique<TileSets>();
    // The reader is a temporary that holds a reference to *tileSets; it is gone before the result
    // is moved out.
    TileSetReader(*tileSets).Read(JsonReader(*document, kFile, "", errors), levelCount);
    if (errors.Failed()) return TileSetsLoadResult{nullptr, errors.First()};
    return TileSetsLoadResult{std::move(tileSets), std::nullopt};
}

TileSetsLoadResult TileSetLoader::LoadFile(const std::filesystem::path& dataFolder, std::size_t levelCount) {
    ContentErrors errors;
    const std::optional<std::string> text = ReadContentFile(dataFolder, kFile, errors);
    if (!text) return TileSetsLoadResult{nullptr, errors.First()};
    return Load(*text, levelCount);
}

} // namespace game
