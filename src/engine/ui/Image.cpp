#include "engine/ui/Image.h"

#include "engine/math/Mathf.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ShapeGeometry.h"

namespace engine {

namespace {

std::vector<Vector2> Outline(Image::Shape shape, const Rect& r, float cornerRadiusPixels) {
    switch (shape) {
    case Image::Shape::Rectangle:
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

} // namespace

void Image::Draw(const WidgetDraw& draw) {
    Color c = DrawnColor(draw.node.alpha);
    Rect r = draw.node.ScreenRect();
    float fill = fillMethod == FillMethod::None ? 1.0f : Mathf::Clamp01(fillAmount);
    if (c.a <= 0.0f || r.w <= 0.0f || r.h <= 0.0f || fill <= 0.0f) return;
    if (shape == Shape::EdgeFade) {
        draw.renderer.DrawTriangles(EdgeFade(r, c));
        return;
    }
    if (shape == Shape::Rectangle && fillMethod != FillMethod::Radial360) {
        draw.renderer.DrawRect({r.x, r.y, r.w * fill, r.h}, c);
        return;
    }
    std::vector<Vector2> outline = Outline(shape, r, cornerRadius * draw.node.PixelScale());
    switch (fillMethod) {
    case FillMethod::None:
        draw.renderer.DrawPolygon(outline, c);
        break;
    case FillMethod::Horizontal:
        draw.renderer.DrawPolygon(ShapeGeometry::ClipRightOf(outline, r.x + r.w * fill), c);
        break;
    case FillMethod::Radial360:
        draw.renderer.DrawTriangles(
            ShapeGeometry::RadialSlice(outline, {r.x + r.w / 2, r.y + r.h / 2}, fill, c));
        break;
    }
}

void Image::Describe(WidgetInfo& info) const {
    if (fillMethod != FillMethod::None) info.fill = fillAmount;
}

bool Image::HitTest(const UINode& node, Vector2 p) const {
    Rect r = node.ScreenRect();
    if (shape != Shape::Circle) return r.Contains(p);
    if (r.w <= 0.0f || r.h <= 0.0f) return false;
    float dx = (p.x - r.x) / r.w * 2.0f - 1.0f, dy = (p.y - r.y) / r.h * 2.0f - 1.0f;
    return dx * dx + dy * dy <= 1.0f;
}

} // namespace engine
