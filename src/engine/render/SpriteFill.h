#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/TriangleFill.h"

#include <span>

namespace engine {

class SpriteAtlas;

// Draws an atlas's pictures straight into memory pixels, for drawing off screen: a pixel whose
// centre lies in a quad (the parallelogram on its first, second and last corners) takes the
// colour of the picture's pixel there (the nearest, as a window on a processor that fills pixels
// draws them) and goes over what is there by its alpha.
class SpriteFill {
public:
    static void Fill(PixelRows target, const SpriteAtlas& atlas, std::span<const SpriteQuad> sprites);

private:
    static void FillOne(const PixelRows& target, const std::uint32_t* page, const SpriteQuad& sprite);
};

} // namespace engine
