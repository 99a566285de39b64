#pragma once

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/RenderSystem.h"

#include <string>

namespace engine {

class Renderer;

// A text label standing in the world at its object, drawn over the world's shapes with a dark
// outline. Its height is in world units, so it grows and shrinks with the camera's zoom.
class WorldText : public Component {
public:
    static constexpr int drawOrder = 40; // under pop-ups and the user interface

    std::string text;
    float height = 2.0f;
    Color color = Color::white();
    bool bold = true;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Draw(Renderer& renderer) const;

    RenderSystem::OverlayHandle overlay_;
};

} // namespace engine
