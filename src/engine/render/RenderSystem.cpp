#include "engine/render/RenderSystem.h"

#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/ScreenProjection.h"
#include "engine/render/ShapeRenderer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <optional>
#include <utility>

namespace engine {

namespace {

constexpr std::uint32_t kShapeLookAhead = 16;
constexpr std::uint32_t kPlacementLookAhead = 8;

// Whether the shape's reach, scaled as its object is, may show on the screen.
bool MayShow(const ShapeRenderer& shape, const Transform& placed, Vector3 at, float depth,
             const ScreenProjection& view) {
    const float reach = shape.LocalReach();
    // An infinite or NaN reach can't be tested against the screen, so the shape is kept.
    if (!std::isfinite(reach)) return true;
    const Vector3 scale = placed.lossyScale();
    // The largest axis scale bounds the reach in every direction: a reach of 1 under a scale of
    // (2, -3, 1) is tested as 3.
    return view.MayShow(at, depth,
                        reach * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)}));
}

} // namespace

RenderSystem::RenderSystem(World& /*world*/) {}

void RenderSystem::SetRenderer(Renderer* renderer) {
    // Null selects the built-in headless renderer, so the drawing code needs no null checks.
    renderer_ = renderer ? renderer : &headless_;
    changes_.Forget();
    SizedMainCamera();
}

void RenderSystem::AddShape(ShapeRenderer& shape) {
    // The slot is the shape's index in the list, so removal needs no search.
    shape.slot_ = static_cast<int>(shapes_.size());
    shapes_.push_back(&shape);
}

void RenderSystem::RemoveShape(ShapeRenderer& shape) {
    // A negative slot marks a shape that is not in the list, which makes a second removal
    // harmless.
    if (shape.slot_ < 0) return;
    // Erasing here would shift the later shapes away from their slots; the hole waits for
    // CloseShapeGaps.
    shapes_[static_cast<std::size_t>(shape.slot_)] = nullptr;
    shape.slot_ = -1;
    shapesHaveGaps_ = true;
}

void RenderSystem::CloseShapeGaps() {
    if (!shapesHaveGaps_) return;
    // Erasing keeps the remaining order, which decides between shapes of equal rank; the slots are
    // then renumbered to match.
    std::erase(shapes_, nullptr);
    for (std::size_t i = 0; i < shapes_.size(); ++i)
        shapes_[i]->slot_ = static_cast<int>(i);
    shapesHaveGaps_ = false;
}

RenderSystem::OverlayHandle RenderSystem::AddOverlay(int order, DrawOverlay draw) {
    int id = nextOverlayId_++;
    Overlay overlay{id, order, std::move(draw)};
    // Inserting during the draw could move the overlays, including the one whose callback is
    // running. A newcomer waits and is first drawn next frame.
    if (drawingOverlays_)
        addedWhileDrawing_.push_back(std::move(overlay));
    else
        Insert(std::move(overlay));
    return {id};
}

void RenderSystem::Insert(Overlay overlay) {
    // The upper bound puts an overlay after those of equal order, so equals draw in the order they
    // were added.
    auto at = std::upper_bound(overlays_.begin(), overlays_.end(), overlay.order,
                               [](int order, const Overlay& existing) { return order < existing.order; });
    overlays_.insert(at, std::move(overlay));
}

void RenderSystem::RemoveOverlay(OverlayHandle handle) {
    auto matches = [&](const Overlay& o) { return o.id == handle.id; };
    // An overlay added and removed within the same draw is still in the waiting list.
    std::erase_if(addedWhileDrawing_, matches);
    auto it = std::find_if(overlays_.begin(), overlays_.end(), matches);
    if (it == overlays_.end()) return;
    // The list may be mid-draw: drop the callback now, the slot after the frame.
    if (drawingOverlays_)
        it->draw = nullptr;
    else
        overlays_.erase(it);
}

Camera* RenderSystem::SizedMainCamera() {
    Camera* camera = Camera::main();
    // Done before each frame's projection is built, so the camera follows a resized screen.
    if (camera) camera->SetScreenSize(renderer_->ScreenSize());
    return camera;
}

void RenderSystem::Render() {
    Camera* camera = SizedMainCamera();
    renderer_->BeginFrame(clearColor);
    // Without a screen the world is skipped, but overlays still run.
    if (camera && !renderer_->IsHeadless()) DrawWorld(*camera);
    DrawOverlays();
    renderer_->EndFrame();
}

void RenderSystem::DrawWorld(const Camera& camera) {
    ScreenProjection view(camera);
    GatherItems(view);
    mesh_.Clear();
    mesh_.view = &view;
    mesh_.atlas = &atlas_;
    atlas_.BeginFrame();
    const std::size_t shapeCount = shapes_.size();
    for (const Item& item : items_) {
        if (item.source < shapeCount)
            shapes_[item.source]->AddTo(mesh_);
        else
            AddParticles(*particleSystems_[item.source - shapeCount]);
    }
    const std::span<const int> drawn = Project(view);
    mesh_.view = nullptr;
    mesh_.atlas = nullptr;
    DrawWorldPass(drawn, camera.renderPostProcessing());
}

void RenderSystem::DrawWorldPass(std::span<const int> triangles, bool postProcessing) {
    std::optional<Rect> redrawn;
    if (renderer_->KeepsWorld(pipeline_.renderScale())) {
        const Rect changed = changes_.Changed({.vertices = screen_,
                                               .indices = triangles,
                                               .sprites = sprites_,
                                               .spritesBefore = spritesBefore_,
                                               .screen = renderer_->ScreenSize()});
        if (WorthKeeping(changed)) redrawn = renderer_->BeginKeptWorld(pipeline_.renderScale(), changed);
    } else {
        // Comparing the drawing costs as much as making it: not for a renderer that keeps nothing.
        changes_.Forget();
    }
    if (!redrawn) renderer_->BeginWorld(pipeline_.renderScale());
    if (!redrawn || (redrawn->w > 0 && redrawn->h > 0)) DrawBatch(triangles);
    renderer_->EndWorld(postProcessing);
}

// Showing a kept picture costs about as much as filling the screen once with a picture: worth it
// when the world holds more pictures than a quarter of the screen (a crowd) and at most half of
// the screen changed.
bool RenderSystem::WorthKeeping(const Rect& changed) const {
    const Vector2 screen = renderer_->ScreenSize();
    const float area = screen.x * screen.y;
    if (changed.w * changed.h > 0.5f * area) return false;
    float pictures = 0.0f;
    for (const SpriteQuad& quad : sprites_) {
        // The cross product of two edges gives the quad's area, turned or not; overlaps count each
        // time. On a 1280 by 720 screen the threshold is 230400 square pixels, which 57 sprites of
        // 64 by 64 exceed.
        const Vector2 a = quad.corners[1] - quad.corners[0];
        const Vector2 b = quad.corners[3] - quad.corners[0];
        pictures += std::fabs(a.x * b.y - a.y * b.x);
    }
    return pictures > 0.25f * area;
}

void RenderSystem::DrawBatch(std::span<const int> triangles) {
    std::size_t drawn = 0;
    for (std::size_t s = 0; s < sprites_.size();) {
        const std::size_t before = spritesBefore_[s];
        if (before > drawn) renderer_->DrawIndexedTriangles(screen_, triangles.subspan(drawn, before - drawn));
        drawn = before;
        std::size_t run = s + 1;
        while (run < sprites_.size() && spritesBefore_[run] == before)
            ++run;
        renderer_->DrawSprites(atlas_, std::span<const SpriteQuad>(sprites_).subspan(s, run - s));
        s = run;
    }
    if (triangles.size() > drawn) renderer_->DrawIndexedTriangles(screen_, triangles.subspan(drawn));
}

void RenderSystem::GatherItems(const ScreenProjection& camera) {
    // A copy nothing else can reach: it need not be read again after every shape.
    const ScreenProjection view = camera;
    CloseShapeGaps();
    items_.clear();
    const auto shapeCount = static_cast<std::uint32_t>(shapes_.size());
    for (std::uint32_t i = 0; i < shapeCount; ++i) {
        // A crowd's shapes and placements lie apart in memory: both are asked for ahead.
        if (i + kShapeLookAhead < shapeCount) {
            const char* ahead = reinterpret_cast<const char*>(shapes_[i + kShapeLookAhead]);
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 63);
        }
        if (i + kPlacementLookAhead < shapeCount) shapes_[i + kPlacementLookAhead]->transform().Prefetch();
        const ShapeRenderer& shape = *shapes_[i];
        const Transform& placed = shape.transform();
        const Vector3 at = placed.position();
        const float depth = view.Depth(at);
        if (view.Visible(depth) && MayShow(shape, placed, at, depth, view))
            items_.push_back({Rank(depth, shape.sortingOrder), i, 0});
    }
    for (std::uint32_t i = 0; i < particleSystems_.size(); ++i) {
        const ParticleSystem& system = *particleSystems_[i];
        if (system.particleCount() == 0 || system.gameObject()->IsDestroying()) continue;
        float depth = view.Depth(system.transform().position());
        if (view.Visible(depth)) items_.push_back({Rank(depth, 0), shapeCount + i, 0});
    }
    SortItems();
}

// A horde on the ground is a thousand items of a few dozen ranks at most: each goes to its rank's
// run in arrival order, which is what sorting by rank and then arrival gives. More ranks sort in full.
void RenderSystem::SortItems() {
    constexpr std::size_t fewRanks = 64;
    ranks_.clear();
    std::uint32_t last = 0;
    for (Item& item : items_) {
        if (ranks_.empty() || ranks_[last].rank != item.rank) {
            auto known =
                std::find_if(ranks_.begin(), ranks_.end(), [&](const Run& r) { return r.rank == item.rank; });
            if (known == ranks_.end()) {
                if (ranks_.size() == fewRanks) {
                    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
                        return a.rank != b.rank ? a.rank < b.rank : a.source < b.source;
                    });
                    return;
                }
                known = ranks_.insert(ranks_.end(), {item.rank, 0});
            }
            last = static_cast<std::uint32_t>(known - ranks_.begin());
        }
        item.run = last;
        ++ranks_[last].next;
    }
    if (ranks_.size() < 2) return;
    runOrder_.resize(ranks_.size());
    for (std::uint32_t r = 0; r < runOrder_.size(); ++r)
        runOrder_[r] = r;
    std::sort(runOrder_.begin(), runOrder_.end(),
              [this](std::uint32_t a, std::uint32_t b) { return ranks_[a].rank < ranks_[b].rank; });
    std::size_t start = 0;
    for (std::uint32_t r : runOrder_)
        start += std::exchange(ranks_[r].next, start);
    sorted_.resize(items_.size());
    for (const Item& item : items_)
        sorted_[ranks_[item.run].next++] = item;
    items_.swap(sorted_);
}

// Depth (positive: in front of the camera) in the high half, descending; order in the low half.
std::uint64_t RenderSystem::Rank(float depth, int order) {
    // The bits of positive floats rise with their value, so inverting them puts the far ones
    // first: depth 2 becomes 0xBFFFFFFF, below depth 1 at 0xC07FFFFF.
    std::uint32_t farFirst = ~std::bit_cast<std::uint32_t>(depth);
    // Flipping the sign bit makes signed order sort as unsigned: -1 becomes 0x7FFFFFFF, just below
    // 0 at 0x80000000.
    std::uint32_t lowFirst = static_cast<std::uint32_t>(order) ^ 0x80000000u;
    return (std::uint64_t{farFirst} << 32) | lowFirst;
}

// Each particle a square as wide as its size, facing the camera, in its current (fading) colour.
void RenderSystem::AddParticles(const ParticleSystem& system) {
    for (const Particle& p : system.particles()) {
        Vector3 c = system.WorldPosition(p);
        float h = p.size * 0.5f;
        mesh_.AddQuad(c + Vector3{-h, -h, 0}, c + Vector3{h, -h, 0}, c + Vector3{h, h, 0},
                      c + Vector3{-h, h, 0}, p.color);
    }
}

// The mesh's points are already in the renderer's pixels; triangles touching a point outside the
// camera's depth range go.
std::span<const int> RenderSystem::Project(const ScreenProjection& camera) {
    // A copy the screen's points cannot overlap: its depth range need not be read again for each.
    const ScreenProjection view = camera;
    const std::size_t count = mesh_.vertices.size();
    screen_.resize(count);
    const WorldVertex* seen = mesh_.vertices.data();
    Vertex* screen = screen_.data();
    bool allVisible = true;
    for (std::size_t i = 0; i < count; ++i) {
        const Vector3 p = seen[i].position;
        screen[i].position = {p.x, p.y};
        screen[i].color = seen[i].color;
        allVisible &= view.Visible(p.z);
    }
    const ReusedList<int>& from = mesh_.indices;
    if (allVisible && from.size() % 3 == 0) {
        ProjectSprites(view, true);
        return from;
    }
    indices_.clear();
    auto shown = [&](int i) { return view.Visible(seen[i].position.z); };
    for (std::size_t t = 0; t + 2 < from.size(); t += 3)
        if (shown(from[t]) && shown(from[t + 1]) && shown(from[t + 2]))
            indices_.insert(indices_.end(), {from[t], from[t + 1], from[t + 2]});
    ProjectSprites(view, false);
    return indices_;
}

// A sprite keeps its place among the triangles: after as many as were kept before it.
void RenderSystem::ProjectSprites(const ScreenProjection& camera, bool trianglesKept) {
    // A copy the sprites written below cannot overlap, as in Project.
    const ScreenProjection view = camera;
    sprites_.clear();
    spritesBefore_.clear();
    std::size_t kept = 0;
    std::size_t counted = 0;
    const ReusedList<int>& from = mesh_.indices;
    auto shown = [&](int i) { return view.Visible(mesh_.vertices[static_cast<std::size_t>(i)].position.z); };
    for (const MeshSprite& sprite : mesh_.sprites) {
        const std::array<Vector3, 4>& c = sprite.corners;
        // All four asked at once: a crowd's sprites are nearly all in the range.
        if (!(view.Visible(c[0].z) & view.Visible(c[1].z) & view.Visible(c[2].z) & view.Visible(c[3].z)))
            continue;
        if (trianglesKept)
            kept = sprite.beforeIndex;
        else
            for (; counted + 2 < sprite.beforeIndex; counted += 3)
                kept += shown(from[counted]) && shown(from[counted + 1]) && shown(from[counted + 2]) ? 3 : 0;
        sprites_.push_back({{Vector2{c[0].x, c[0].y}, Vector2{c[1].x, c[1].y}, Vector2{c[2].x, c[2].y},
                             Vector2{c[3].x, c[3].y}},
                            sprite.page,
                            sprite.x,
                            sprite.y,
                            sprite.width,
                            sprite.height});
        spritesBefore_.push_back(kept);
    }
}

void RenderSystem::DrawOverlays() {
    // While this is set, adding and removing leave the list's length and order alone, so the index
    // loop stays valid even when callbacks do either.
    drawingOverlays_ = true;
    for (std::size_t i = 0; i < overlays_.size(); ++i)
        if (overlays_[i].draw) overlays_[i].draw(*renderer_);
    drawingOverlays_ = false;
    // Overlays removed during the draw have an empty callback by now; their slots go before the
    // newcomers are merged.
    std::erase_if(overlays_, [](const Overlay& o) { return !o.draw; });
    MergeAddedOverlays();
}

void RenderSystem::MergeAddedOverlays() {
    // Taken in the order they were added, so Insert keeps that order among equals.
    std::vector<Overlay> added = std::move(addedWhileDrawing_);
    addedWhileDrawing_.clear();
    for (Overlay& o : added)
        Insert(std::move(o));
}

} // namespace engine
