#pragma once

namespace engine {

// What a tapped widget sounds like: a plain press, a button that closes or leaves a screen, or
// a switch flipped.
enum class ClickSound { Press = 0, Back = 1, Toggle = 2 };

} // namespace engine
