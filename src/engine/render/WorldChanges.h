#pragma once

#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"

#include <cstddef>
#include <span>
#include <vector>

namespace engine {

// The world's drawing of the last frame, and where on the screen a new frame's drawing differs
// from it: the pixels outside that rectangle come out the same, so a renderer that kept the last
// picture need only draw the world again inside it (a level standing still under a choice screen,
// with a few particles fading). The drawing is read in the order it is drawn, triangles and
// sprites interleaved; the unchanged run at its start and the one at its end are left out, and
// what lies between, in the old drawing and the new, makes the rectangle.
class WorldChanges {
public:
    struct Drawing {
        std::span<const Vertex> vertices;
        std::span<const int> indices; // triangles, three each
        std::span<const SpriteQuad> sprites;
        std::span<const std::size_t> spritesBefore; // per sprite: indices drawn before it
        Vector2 screen;
    };

    // The pixels that may differ from the last drawing, whole pixels within the screen (empty
    // when nothing changed, the whole screen when nothing is known); the drawing is kept for the
    // next call.
    Rect Changed(const Drawing& drawing);
    // Nothing known: the next drawing changes the whole screen.
    void Forget() { known_ = false; }

private:
    bool known_ = false;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<SpriteQuad> sprites_;
    std::vector<std::size_t> spritesBefore_;
    Vector2 screen_;
};

} // namespace engine
