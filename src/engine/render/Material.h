#pragma once

#include "engine/render/Color.h"

namespace engine {

// How a shape's surface looks. Shapes here are flat-shaded, so a material is its colour; giving a
// renderer a material paints its shape with it.
struct Material {
    Color color = Color::white();
};

} // namespace engine
