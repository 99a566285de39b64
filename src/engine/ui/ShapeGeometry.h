#pragma once

#include "engine/render/Renderer.h"

#include <vector>

namespace engine::ShapeGeometry {

// Convex outlines in screen pixels, clockwise on screen starting at the top.
std::vector<Vector2> RectangleOutline(const Rect& r);
std::vector<Vector2> RoundedRectangleOutline(const Rect& r, float cornerRadius);
std::vector<Vector2> EllipseOutline(const Rect& r);

// The part of a convex polygon left of x.
std::vector<Vector2> ClipRightOf(const std::vector<Vector2>& polygon, float x);

// The pie slice of a convex polygon seen from centre (which must lie inside it): from straight
// up, clockwise, over fraction 0..1 of the full turn, as a triangle list.
std::vector<Vertex> RadialSlice(const std::vector<Vector2>& polygon, Vector2 centre, float fraction,
                                Color color);

} // namespace engine::ShapeGeometry
