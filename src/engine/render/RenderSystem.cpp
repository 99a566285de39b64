#include "engine/render/RenderSystem.h"

#include <algorithm>

namespace engine {

RenderSystem::RenderSystem(World& world) : world_(world) {}

void RenderSystem::SetRenderer(Renderer* renderer) {
    renderer_ = renderer ? renderer : &headless_;
}

RenderSystem::OverlayHandle RenderSystem::AddOverlay(int order, DrawOverlay draw) {
    int id = nextOverlayId_++;
    Overlay overlay{id, order, std::move(draw)};
    if (drawingOverlays_)
        addedWhileDrawing_.push_back(std::move(overlay));
    else
        Insert(std::move(overlay));
    return {id};
}

void RenderSystem::Insert(Overlay overlay) {
    auto at = std::upper_bound(overlays_.begin(), overlays_.end(), overlay.order,
                               [](int order, const Overlay& existing) { return order < existing.order; });
    overlays_.insert(at, std::move(overlay));
}

void RenderSystem::RemoveOverlay(OverlayHandle handle) {
    auto matches = [&](const Overlay& o) { return o.id == handle.id; };
    std::erase_if(addedWhileDrawing_, matches);
    auto it = std::find_if(overlays_.begin(), overlays_.end(), matches);
    if (it == overlays_.end()) return;
    // The list may be mid-draw: drop the callback now, the slot after the frame.
    if (drawingOverlays_)
        it->draw = nullptr;
    else
        overlays_.erase(it);
}

void RenderSystem::Render() {
    renderer_->BeginFrame(clearColor);
    DrawOverlays();
    renderer_->EndFrame();
}

void RenderSystem::DrawOverlays() {
    drawingOverlays_ = true;
    for (std::size_t i = 0; i < overlays_.size(); ++i)
        if (overlays_[i].draw) overlays_[i].draw(*renderer_);
    drawingOverlays_ = false;
    std::erase_if(overlays_, [](const Overlay& o) { return !o.draw; });
    MergeAddedOverlays();
}

void RenderSystem::MergeAddedOverlays() {
    std::vector<Overlay> added = std::move(addedWhileDrawing_);
    addedWhileDrawing_.clear();
    for (Overlay& o : added)
        Insert(std::move(o));
}

} // namespace engine
