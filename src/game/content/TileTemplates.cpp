/*
 * Turns a level's tile set and tint into the templates the level generator lays: a start tile, the
 * list of other tiles and the drift smoke. MakeLevelTemplates only wraps closures; the objects,
 * shapes and particle settings are made when a template is run on a root object. Those closures
 * refer to the LevelLook and its TileLook records, which must therefore stay in place and outlive
 * the templates. Colours pass through the level's tint on the way.
 */
#include "game/content/TileTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/CircleRenderer.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/PolygonRenderer.h"
#include "game/content/TileSetLoader.h"
#include "game/content/TileSets.h"
#include "game/world/LevelTile.h"

#include <string>

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Quaternion;

constexpr float kHalf = TileSetLoader::kTileHalf;
// The ground lies under everything else at its height.
constexpr int kGroundOrder = -40;
// Each layer of a tile has its own order, so the half roads cover the ground and the tile's own
// shapes cover the roads.
constexpr int kEdgeOrder = -39;
constexpr int kFeatureOrder = -38;

// Multiplies channel by channel, alpha included: an opaque road under a tint with alpha 0.5 ends
// up with alpha 0.5. A white tint changes nothing.
Color Tinted(Color c, Color tint) {
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}

void AddShape(GameObject& look, const TileShape& shape, Color tint, int order) {
    const Color color = Tinted(shape.color, tint);
    switch (shape.kind) {
    case TileShape::Kind::polygon: {
        auto* polygon = look.AddComponent<engine::PolygonRenderer>();
        polygon->SetPoints(shape.points);
        polygon->color = color;
        polygon->sortingOrder = order;
        return;
    }
    case TileShape::Kind::line: {
        auto* line = look.AddComponent<engine::LineRenderer>();
        line->points = shape.points;
        line->width = shape.width;
        line->color = color;
        line->sortingOrder = order;
        return;
    }
    // Polygons and lines carry their place in their points, but a circle or ring has only a
    // centre, so it gets a child object moved there.
    case TileShape::Kind::circle:
    case TileShape::Kind::ring: {
        GameObject* spot = look.world().CreateGameObject("Spot", &look.transform());
        spot->transform().SetLocalPosition({shape.at.x, shape.at.y, 0.0f});
        auto* circle = spot->AddComponent<engine::CircleRenderer>();
        circle->radius = shape.radius;
        circle->thickness = shape.kind == TileShape::Kind::ring ? shape.thickness : 0.0f;
        circle->color = color;
        circle->sortingOrder = order;
        return;
    }
    }
}

// Tiles lie like every model: turned -90 degrees about x, so their own y axis is the ground's
// up and quarter turns about it stay on the ground. The shapes sit on a child turned back flat.
void BuildTile(GameObject& root, const TileSetLook& set, const TileLook& tile, Color tint) {
    root.transform().SetLocalRotation(Quaternion::Euler(-90.0f, 0.0f, 0.0f));
    root.AddComponent<LevelTile>()->AllowRandomRotation = tile.allowRandomRotation;
    GameObject* look = root.world().CreateGameObject("Look", &root.transform());
    look->transform().SetLocalRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
    TileShape ground;
    ground.kind = TileShape::Kind::polygon;
    ground.color = set.ground;
    // Under a road that shows through, the ground is seen to the tile's edge.
    const float reach = tint.a >= 1.0f ? set.groundHalf : kHalf;
    // With groundHalf 48 and an opaque tint the square runs from -48 to 48; with a tint alpha of
    // 0.5 it runs from -50 to 50.
    ground.points = {{-reach, -reach}, {reach, -reach}, {reach, reach}, {-reach, reach}};
    AddShape(*look, ground, tint, kGroundOrder);
    for (const TileShape& edge : set.edges)
        AddShape(*look, edge, tint, kEdgeOrder);
    for (const TileShape& shape : tile.shapes)
        AddShape(*look, shape, tint, kFeatureOrder);
}

engine::Template TileTemplate(const LevelLook& level, const TileLook& tile, int levelIndex) {
    // The level index keeps names apart when levels share a set: tile "Park" on level 3 becomes
    // "Tile_3_Park".
    return engine::Template(
        "Tile_" + std::to_string(levelIndex) + "_" + tile.name,
        [&level, &tile](GameObject& root) { BuildTile(root, *level.set, tile, level.tint); });
}

// Puffs behind the tyres, in the ground's own dust colour.
engine::Template DriftSmokeTemplate(const LevelLook& level, int levelIndex) {
    return engine::Template("DriftSmoke_" + std::to_string(levelIndex), [&level](GameObject& root) {
        root.transform().SetLocalRotation(Quaternion::Euler(180.0f, 0.0f, 0.0f));
        auto* smoke = root.AddComponent<engine::ParticleSystem>();
        // The smoke is silent when spawned, so whoever uses it has to start it.
        smoke->main.playOnAwake = false;
        smoke->main.startLifetime = {0.5f, 0.9f};
        smoke->main.startSpeed = {1.0f, 2.0f};
        smoke->main.startSize = {0.5f, 0.9f};
        smoke->main.startColor = Tinted(level.set->driftSmoke, level.tint);
        smoke->main.simulationSpace = engine::ParticleSimulationSpace::World;
        smoke->emission.rateOverTime = 30.0f;
        smoke->shape.angle = 20.0f;
        smoke->shape.radius = 0.15f;
        smoke->colorOverLifetime.enabled = true;
    });
}

} // namespace

// The level's set must be assigned before this call, since it is dereferenced at once.
void MakeLevelTemplates(LevelLook& level, int levelIndex) {
    level.data.StartTilePrefab = TileTemplate(level, level.set->startTile, levelIndex);
    // Emptied first, so a repeated call replaces the tiles instead of adding them twice.
    level.data.TilePrefabs.clear();
    for (const TileLook& tile : level.set->tiles)
        level.data.TilePrefabs.push_back(TileTemplate(level, tile, levelIndex));
    level.data.TireDriftSmoke = DriftSmokeTemplate(level, levelIndex);
}

} // namespace game
