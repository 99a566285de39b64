#include "game/player/ArrowImage.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UINode.h"

#include <cmath>

namespace game {

void ArrowImage::Draw(const engine::WidgetDraw& draw) {
    engine::Color c = DrawnColor(draw.node.alpha);
    engine::Rect r = draw.node.ScreenRect();
    if (c.a <= 0.0f || r.w <= 0.0f || r.h <= 0.0f) return;
    // Screen pixels run y down, so a counter-clockwise turn in the world is clockwise here.
    float radians = -transform().localEulerAngles().z * engine::Mathf::Deg2Rad;
    float cs = std::cos(radians), sn = std::sin(radians);
    engine::Vector2 centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    // Tip, right barb, notch, left barb, as fractions of the half size (y up).
    const engine::Vector2 shape[] = {{0.0f, 1.0f}, {0.8f, -0.7f}, {0.0f, -0.3f}, {-0.8f, -0.7f}};
    std::vector<engine::Vertex> triangles;
    auto corner = [&](engine::Vector2 p) {
        engine::Vector2 local{p.x * r.w * 0.5f, -p.y * r.h * 0.5f};
        return engine::Vertex{
            {centre.x + local.x * cs - local.y * sn, centre.y + local.x * sn + local.y * cs}, c};
    };
    for (int side : {1, 3}) {
        triangles.push_back(corner(shape[0]));
        triangles.push_back(corner(shape[side]));
        triangles.push_back(corner(shape[2]));
    }
    draw.renderer.DrawTriangles(triangles);
}

} // namespace game
