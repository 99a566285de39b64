#pragma once

#include "engine/core/World.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/WorldChanges.h"
#include "engine/render/WorldMesh.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace engine {

class Camera;
class ParticleSystem;
class ScreenProjection;
class ShapeRenderer;

// Draws the frame in the world's render phase: the screen is cleared, the world's shapes and
// particles are drawn through the main camera (farthest first; at equal distance by sorting
// order, then by arrival) as one batch, and the overlays (user interface, pop-ups) go on top in
// their order. Shapes may keep pictures of themselves in the world's sprite atlas and be drawn as
// sprites in their place in that order. A world much like the last frame's, with a crowd in it,
// is drawn again only where it changed, over the picture the renderer kept of the last one
// (where the renderer keeps one). Draws through the renderer the program hands over; with none it draws
// nothing and keeps a default screen size. The main camera is kept at the renderer's size.
class RenderSystem final : public WorldSystem {
public:
    using DrawOverlay = std::function<void(Renderer&)>;
    struct OverlayHandle {
        int id = 0;
        explicit operator bool() const { return id != 0; }
    };

    explicit RenderSystem(World& world);

    Renderer& renderer() const { return *renderer_; }
    // Not owned; null goes back to drawing nothing.
    void SetRenderer(Renderer* renderer);

    // Lower orders draw first; equal orders in the order they were added.
    OverlayHandle AddOverlay(int order, DrawOverlay draw);
    void RemoveOverlay(OverlayHandle handle);

    // Shape renderers and particle systems join while enabled.
    void AddShape(ShapeRenderer& shape);
    void RemoveShape(ShapeRenderer& shape);
    void AddParticleSystem(const ParticleSystem& system) { particleSystems_.push_back(&system); }
    void RemoveParticleSystem(const ParticleSystem& system) { std::erase(particleSystems_, &system); }

    Color clearColor{0.09f, 0.1f, 0.11f, 1.0f};
    // The render scale the world is drawn at.
    RenderPipeline& pipeline() { return pipeline_; }
    const RenderPipeline& pipeline() const { return pipeline_; }

    // Pictures the world's shapes keep of themselves; lives as long as the world.
    const SpriteAtlas& atlas() const { return atlas_; }

    void Render() override;
    void Present() override { renderer_->Present(); }

private:
    struct Overlay {
        int id;
        int order;
        DrawOverlay draw;
    };
    // Drawing order packed for a quick sort: farther first, then lower sorting order, then
    // arrival, which is the order of the shapes and then of the particle systems.
    struct Item {
        std::uint64_t rank;
        std::uint32_t source; // a place among shapes_, else among particleSystems_ after them
        std::uint32_t run;    // its rank's place among ranks_ while sorting
    };
    static std::uint64_t Rank(float depth, int order);
    // Items of one rank: how many, then where the next one goes.
    struct Run {
        std::uint64_t rank;
        std::size_t next;
    };

    // The main camera, kept at the renderer's size.
    Camera* SizedMainCamera();
    void DrawWorld(const Camera& camera);
    // The world's pass for the batch: over the kept picture where that is worth it.
    void DrawWorldPass(std::span<const int> triangles, bool postProcessing);
    bool WorthKeeping(const Rect& changed) const;
    void CloseShapeGaps();
    void GatherItems(const ScreenProjection& view);
    void SortItems();
    void AddParticles(const ParticleSystem& system);
    // The triangles to draw: the mesh's own when every point is in the depth range; the sprites
    // wholly in it go to sprites_.
    std::span<const int> Project(const ScreenProjection& view);
    void ProjectSprites(const ScreenProjection& view, bool trianglesKept);
    // The batch in stretches of triangles between runs of sprites.
    void DrawBatch(std::span<const int> triangles);
    void DrawOverlays();
    void Insert(Overlay overlay);
    void MergeAddedOverlays();

    RenderPipeline pipeline_;
    HeadlessRenderer headless_;
    Renderer* renderer_ = &headless_;
    // In arrival order; a shape that leaves leaves a gap until the next frame.
    std::vector<ShapeRenderer*> shapes_;
    bool shapesHaveGaps_ = false;
    std::vector<const ParticleSystem*> particleSystems_; // in the order they were enabled
    std::vector<Overlay> overlays_;
    std::vector<Overlay> addedWhileDrawing_;
    bool drawingOverlays_ = false;
    int nextOverlayId_ = 1;
    // Kept between frames so drawing does not allocate.
    std::vector<Item> items_;
    std::vector<Item> sorted_;
    std::vector<Run> ranks_;              // in order of first arrival
    std::vector<std::uint32_t> runOrder_; // ranks_ farthest first
    SpriteAtlas atlas_;
    WorldMesh mesh_;
    std::vector<Vertex> screen_;
    std::vector<int> indices_;
    std::vector<SpriteQuad> sprites_;
    std::vector<std::size_t> spritesBefore_; // per sprite: triangle indices drawn before it
    WorldChanges changes_;
};

} // namespace engine
