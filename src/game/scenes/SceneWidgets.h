#pragma once

#include "engine/math/Vector2.h"
#include "engine/render/Color.h"

namespace engine {
class Component;
class Image;
class RectTransform;
class Slider;
class Transform;
} // namespace engine

namespace game::SceneWidgets {

// The menus' shared colours: highlights and quiet captions.
inline constexpr engine::Color kAccent{1.0f, 0.72f, 0.18f, 1.0f};
inline constexpr engine::Color kMuted{0.7f, 0.72f, 0.78f, 1.0f};

// Anchors the widget (and its pivot) at a point of its parent, at an offset, with a size.
engine::RectTransform& Place(engine::Component& widget, engine::Vector2 anchor, engine::Vector2 position,
                             engine::Vector2 size);
// A bar that only shows a value: no handle to drag.
engine::Slider* CreateBar(const char* name, engine::Transform* parent);
// A see-through-to-touches image over the whole parent.
engine::Image* FullScreenImage(const char* name, engine::Transform* parent, engine::Color color);
// The message popup over every scene, on a canvas of its own that survives scene loads.
void BuildNotificationPopup();
// The scene's loading screen (hidden until a load runs); build it last so it covers everything.
void BuildLoadingScreen(engine::Transform* canvas);

} // namespace game::SceneWidgets
