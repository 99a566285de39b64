/*
 * Turns an image's rectangle, shape and fill into renderer calls, and answers whether a point hits
 * it. Draw settles the cheap cases first: nothing visible, then the fade, the dashed frame and the
 * plain or horizontally filled rectangle, which need no stored outline. What remains goes through
 * KeptOutline, whose polygon stays in the image between frames and is then drawn whole, clipped or
 * cut into a slice. Hit testing works from the node's rectangle alone and shares none of that
 * state.
 */
#include "engine/ui/Image.h"

#include "engine/math/Mathf.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ShapeGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

std::vector<Vector2> Outline(Image::Shape shape, const Rect& r, float cornerRadiusPixels) {
    switch (shape) {
    case Image::Shape::Rectangle:
    case Image::Shape::DashedFrame:
        return ShapeGeometry::RectangleOutline(r);
    case Image::Shape::RoundedRectangle:
        return ShapeGeometry::RoundedRectangleOutline(r, cornerRadiusPixels);
    case Image::Shape::Circle:
    case Image::Shape::EdgeFade:
        return ShapeGeometry::EllipseOutline(r);
    }
    return {};
}

// How far in from each edge the fade reaches, as a share of the rectangle's size.
constexpr float kEdgeFadeDepth = 0.32f;

// Four bands from the outer edge (full colour) to an inner rectangle (clear).
std::vector<Vertex> EdgeFade(const Rect& r, Color c) {
    // Keeps the red, green and blue of the full colour, so only the alpha changes across a band.
    const Color clear{c.r, c.g, c.b, 0.0f};
    const float dx = r.w * kEdgeFadeDepth, dy = r.h * kEdgeFadeDepth;
    const Vector2 outer[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    const Vector2 inner[4] = {{r.x + dx, r.y + dy},
                              {r.x + r.w - dx, r.y + dy},
                              {r.x + r.w - dx, r.y + r.h - dy},
                              {r.x + dx, r.y + r.h - dy}};
    std::vector<Vertex> triangles;
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        triangles.insert(triangles.end(), {{outer[i], c}, {outer[j], c}, {inner[j], clear}});
        triangles.insert(triangles.end(), {{outer[i], c}, {inner[j], clear}, {inner[i], clear}});
    }
    return triangles;
}

// Dash length, gap and line width of a dashed frame, in canvas units.
constexpr float kDash = 10.0f, kDashGap = 6.0f, kDashWidth = 3.0f;

// Dashes w thick along one edge from start, across (to the right) or down.
void DashEdge(Renderer& renderer, Vector2 start, float length, bool across, float w, float scale, Color c) {
    const float dash = kDash * scale, period = (kDash + kDashGap) * scale;
    // As many whole dashes as fit, centred on the edge so both corners look alike.
    const int count = std::max(1, static_cast<int>((length + kDashGap * scale) / period));
    const float run = std::min(dash, length);
    // Leftover length is split between both ends. At scale 1 an edge of 100 fits 6 dashes spanning
    // 6 * 16 - 6 = 90, so the first starts at 5. An edge of 8 still gets one dash, cut to 8, and
    // its start of -1 is raised to 0.
    const float first = (length - (static_cast<float>(count) * period - kDashGap * scale)) * 0.5f;
    for (int i = 0; i < count; ++i) {
        const float at = std::max(0.0f, first + static_cast<float>(i) * period);
        renderer.DrawRect(across ? Rect{start.x + at, start.y, run, w} : Rect{start.x, start.y + at, w, run},
                          c);
    }
}

void DashedFrame(Renderer& renderer, const Rect& r, float scale, Color c) {
    // Capped at half of either side, so opposite edges of a tiny frame meet at most and never
    // overlap.
    const float w = std::min({kDashWidth * scale, r.w * 0.5f, r.h * 0.5f});
    DashEdge(renderer, {r.x, r.y}, r.w, true, w, scale, c);
    DashEdge(renderer, {r.x, r.y + r.h - w}, r.w, true, w, scale, c);
    DashEdge(renderer, {r.x, r.y}, r.h, false, w, scale, c);
    DashEdge(renderer, {r.x + r.w - w, r.y}, r.h, false, w, scale, c);
}

} // namespace

void Image::Draw(const WidgetDraw& draw) {
    Color c = DrawnColor(draw.node.alpha);
    Rect r = draw.node.ScreenRect();
    float fill = fillMethod == FillMethod::None ? 1.0f : Mathf::Clamp01(fillAmount);
    if (c.a <= 0.0f || r.w <= 0.0f || r.h <= 0.0f || fill <= 0.0f) return;
    // The fade and the dashed frame return before the fill method is looked at, so a partial fill
    // draws them whole.
    if (shape == Shape::EdgeFade) {
        draw.renderer.DrawTriangles(EdgeFade(r, c));
        return;
    }
    if (shape == Shape::DashedFrame) {
        DashedFrame(draw.renderer, r, draw.node.PixelScale(), c);
        return;
    }
    if (shape == Shape::Rectangle && fillMethod != FillMethod::Radial360) {
        draw.renderer.DrawRect({r.x, r.y, r.w * fill, r.h}, c);
        return;
    }
    const std::vector<Vector2>& outline = KeptOutline({shape, r, cornerRadius * draw.node.PixelScale()});
    switch (fillMethod) {
    case FillMethod::None:
        draw.renderer.DrawPolygon(outline, c);
        break;
    case FillMethod::Horizontal:
        // The cut is made on the full outline after it is fetched, so a moving bar doesn't rebuild
        // it. With x 100, width 200 and fill 0.25 the cut is at 150.
        draw.renderer.DrawPolygon(ShapeGeometry::ClipRightOf(outline, r.x + r.w * fill), c);
        break;
    case FillMethod::Radial360:
        draw.renderer.DrawTriangles(
            ShapeGeometry::RadialSlice(outline, {r.x + r.w / 2, r.y + r.h / 2}, fill, c));
        break;
    }
}

const std::vector<Vector2>& Image::KeptOutline(const OutlineKey& key) {
    // The key holds the rectangle's position as well as its size, so moving the image also
    // rebuilds the outline.
    if (!outlineKey_ || std::memcmp(&*outlineKey_, &key, sizeof key) != 0) {
        outline_ = Outline(key.shape, key.rect, key.cornerRadiusPixels);
        // Stored after the outline is built: if building throws, the old key still matches the old
        // points.
        outlineKey_ = key;
    }
    return outline_;
}

void Image::Describe(WidgetInfo& info) const {
    if (fillMethod != FillMethod::None) info.fill = fillAmount;
}

// The fill is ignored, so the undrawn part of a bar or pie still takes hits. A circle scales the
// point to -1..1 on both axes: in a 100 by 50 rectangle at the origin, (90, 45) gives 0.8 and 0.8,
// and 1.28 is outside.
bool Image::HitTest(const UINode& node, Vector2 p) const {
    Rect r = node.ScreenRect();
    if (shape != Shape::Circle) return r.Contains(p);
    if (r.w <= 0.0f || r.h <= 0.0f) return false;
    float dx = (p.x - r.x) / r.w * 2.0f - 1.0f, dy = (p.y - r.y) / r.h * 2.0f - 1.0f;
    return dx * dx + dy * dy <= 1.0f;
}

} // namespace engine
