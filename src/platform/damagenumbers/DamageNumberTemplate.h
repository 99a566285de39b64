#pragma once

#include "engine/math/Vector3.h"
#include "engine/render/Color.h"

#include <string>

namespace platform {

// The look and motion of one kind of pop-up. Sizes and speeds are pixels on a 720-line window
// and grow with the window; pools are kept per template name.
struct DamageNumberTemplate {
    std::string name;
    float fontSize = 32.0f;
    engine::Color color = engine::Color::white();
    // Drawn round the text so it reads over any ground; alpha 0 draws none.
    engine::Color outline{0.0f, 0.0f, 0.0f, 0.85f};
    bool bold = true;
    float riseSpeed = 60.0f; // pixels per second, upward on the screen
    float lifetime = 0.9f;   // seconds
    float fadeTime = 0.35f;  // the last seconds of its life it fades out
    engine::Vector3 offset;  // world offset from where it is spawned (above a head, say)
    // Pop-ups of one template launched one after another step sideways by up to this many pixels
    // (at 720 lines), so a burst of hits on one spot does not print one number over the other.
    float scatter = 0.0f;
};

} // namespace platform
