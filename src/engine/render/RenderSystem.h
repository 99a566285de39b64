#pragma once

#include "engine/core/World.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/Renderer.h"

#include <functional>
#include <vector>

namespace engine {

// Draws the frame in the world's render phase: the screen is cleared, then the overlays (user
// interface, pop-ups) go on top in their order. Draws through the renderer the program hands
// over; with none it draws nothing and keeps a default screen size.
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

    Color clearColor{0.09f, 0.1f, 0.11f, 1.0f};

    void Render() override;

private:
    struct Overlay {
        int id;
        int order;
        DrawOverlay draw;
    };

    void DrawOverlays();
    void Insert(Overlay overlay);
    void MergeAddedOverlays();

    World& world_;
    HeadlessRenderer headless_;
    Renderer* renderer_ = &headless_;
    std::vector<Overlay> overlays_;
    std::vector<Overlay> addedWhileDrawing_;
    bool drawingOverlays_ = false;
    int nextOverlayId_ = 1;
};

} // namespace engine
