#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine {
class RectTransform;
class Transform;
} // namespace engine

namespace platform {

// The on-screen stick for one thumb. It floats: its UI object is the area that listens (normally
// the lower half of the screen on a low canvas, so buttons drawn above keep their touches), and
// when a finger goes down there the stick appears under it. Dragging away from that point gives
// the direction, each component from -1 to 1 (full tilt at one background radius); lifting the
// finger or Reset puts it away and the direction back to (0, 0).
class Joystick : public engine::Widget, public engine::PointerHandler {
public:
    // How far the handle is drawn from the centre at full tilt, in background radii.
    float handleRange = 1.0f;
    // Directions shorter than this read as (0, 0).
    float deadZone = 0.0f;
    // A finger went down on the joystick (or a scripted direction left the centre).
    engine::Event<> OnInput;

    // An area over the lower half of the parent with the two circles of the default look.
    static Joystick* Create(const std::string& name, engine::Transform* parent);

    engine::Vector2 Direction() const { return direction_; }
    float Horizontal() const { return direction_.x; }
    float Vertical() const { return direction_.y; }
    bool IsHeld() const { return holder_ != nobody; }

    // Lets go: the handle returns to the centre, the direction to (0, 0), the stick hides, and the
    // finger that held it is ignored until it goes down again.
    void Reset();
    // Holds the stick at a direction as a finger would (the scenario runner and the autopilot):
    // leaving (0, 0) raises OnInput, (0, 0) lets go.
    void SetDirection(engine::Vector2 direction);

    // The circles: the background appears where the finger went down, the handle (its child)
    // follows the direction.
    void SetLook(engine::RectTransform* background, engine::RectTransform* handle);

    const char* Kind() const override { return "Joystick"; }
    // Its direction as text, "(x, y)".
    void Describe(engine::WidgetInfo& info) const override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnDrag(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void OnDisable() override { Reset(); }

private:
    static constexpr int nobody = -100;
    static constexpr int script = -1;

    float Radius() const;
    // A window pixel in the area's layout space, from its bottom left corner.
    engine::Vector2 AreaPoint(engine::Vector2 screen) const;
    void Hold(int holder, engine::Vector2 centre);
    void Point(engine::Vector2 tilt);
    void Show(bool shown);

    int holder_ = nobody;
    engine::Vector2 centre_;
    engine::Vector2 direction_;
    engine::Ref<engine::RectTransform> background_;
    engine::Ref<engine::RectTransform> handle_;
};

} // namespace platform
