/*
 * Turns a finger's drag or a scripted direction into a tilt of at most length 1 and moves the two
 * circles to match. holder_ decides who steers: a pointer id from 0 up, script, or nobody; pointer
 * events from other ids are ignored. Each hold begins with Reset and then Hold, which sets the
 * centre and raises OnInput, and each new tilt goes through Point. Reset ends a hold from
 * whichever side it came.
 */
#include "platform/joystick/Joystick.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <cmath>

namespace platform {

using engine::Vector2;

namespace {

constexpr float defaultRadius = 70.0f;

engine::RectTransform* Circle(const std::string& name, engine::Transform* parent, float diameter,
                              engine::Color color) {
    engine::Image* image = engine::DefaultControls::CreatePanel(name, parent, color);
    image->shape = engine::Image::Shape::Circle;
    // Keeps the circles from catching touches, which are meant for the area underneath.
    image->raycastTarget = false;
    auto* rect = image->GetComponent<engine::RectTransform>();
    rect->sizeDelta = {diameter, diameter};
    return rect;
}

} // namespace

Joystick* Joystick::Create(const std::string& name, engine::Transform* parent) {
    engine::GameObject* area = engine::DefaultControls::CreateUIObject(name, parent);
    area->GetComponent<engine::RectTransform>()->SetAnchors({0, 0}, {1, 0.5f});
    area->GetComponent<engine::RectTransform>()->sizeDelta = {};
    auto* joystick = area->AddComponent<Joystick>();
    engine::RectTransform* background =
        Circle("Background", &area->transform(), defaultRadius * 2, {1, 1, 1, 0.25f});
    // Anchored to the area's bottom left corner, the same origin AreaPoint measures from, so a
    // touch point can be used directly as anchoredPosition.
    background->SetAnchors({0, 0}, {0, 0});
    engine::RectTransform* handle =
        Circle("Handle", &background->gameObject()->transform(), defaultRadius, {1, 1, 1, 0.6f});
    joystick->SetLook(background, handle);
    return joystick;
}

void Joystick::SetLook(engine::RectTransform* background, engine::RectTransform* handle) {
    background_ = background;
    handle_ = handle;
    // Brings the new circles in line with the present state; on a fresh joystick this hides them.
    Show(IsHeld());
}

void Joystick::Reset() {
    holder_ = nobody;
    direction_ = {};
    if (engine::RectTransform* h = handle_.Get()) h->anchoredPosition = {};
    Show(false);
}

void Joystick::SetDirection(Vector2 direction) {
    // Point makes the same test, but by then Hold would already have taken the stick and raised
    // OnInput.
    if (!std::isfinite(direction.x) || !std::isfinite(direction.y)) return;
    if (direction.sqrMagnitude() < 1e-10f) {
        // A script at rest lets go only of its own hold, so sending (0, 0) does not take the stick
        // from a finger.
        if (holder_ == script) Reset();
        return;
    }
    // Runs once per scripted hold, so OnInput is not raised for each new direction. A finger that
    // held the stick loses it here, and its further drags no longer match holder_.
    if (holder_ != script) {
        Reset();
        std::optional<engine::UINode> node = world().System<engine::UISystem>().Resolve(*gameObject());
        Hold(script, node ? node->rect.size() * 0.5f : Vector2{});
    }
    Point(direction);
}

void Joystick::OnPointerDown(const engine::PointerEvent& e) {
    // Both script and nobody are negative, so a finger does take over from a script.
    if (holder_ >= 0) return; // a second finger does not take the stick over
    Reset();
    Hold(e.pointerId, AreaPoint(e.position));
}

void Joystick::OnDrag(const engine::PointerEvent& e) {
    // With a radius of 70, a finger 35 to the right of the centre gives a tilt of (0.5, 0). The
    // radius test avoids dividing by zero.
    if (e.pointerId == holder_ && Radius() > 0.0f) Point((AreaPoint(e.position) - centre_) / Radius());
}

void Joystick::OnPointerUp(const engine::PointerEvent& e) {
    if (e.pointerId == holder_) Reset();
}

void Joystick::Describe(engine::WidgetInfo& info) const {
    std::string text = "(";
    text.append(engine::NumberFormat::General(direction_.x)).append(", ");
    text.append(engine::NumberFormat::General(direction_.y)).append(")");
    info.text = std::move(text);
}

float Joystick::Radius() const {
    engine::RectTransform* b = background_.Get();
    return b ? b->sizeDelta.x * 0.5f : defaultRadius;
}

Vector2 Joystick::AreaPoint(Vector2 screen) const {
    std::optional<engine::UINode> node = world().System<engine::UISystem>().Resolve(*gameObject());
    // Subtracting the rectangle's minimum moves the origin to the area's corner; an area that does
    // not resolve gives (0, 0).
    return node ? node->ScreenToLayout(screen) - node->rect.min : Vector2{};
}

void Joystick::Hold(int holder, Vector2 centre) {
    holder_ = holder;
    centre_ = centre;
    if (engine::RectTransform* b = background_.Get()) b->anchoredPosition = centre;
    // Only a thumb sees the stick: keys, pads and the autopilot steer through it unseen.
    Show(holder != script);
    // Listeners run before the first Point of this hold, so they still read a direction of (0, 0).
    OnInput.Invoke();
}

// Every source ends here (finger, script, autopilot): a tilt that is not finite is ignored, and one
// beyond the rim is brought back onto it, measured in double so a huge tilt cannot overflow.
void Joystick::Point(Vector2 tilt) {
    if (!std::isfinite(tilt.x) || !std::isfinite(tilt.y)) return;
    const double length = std::hypot(static_cast<double>(tilt.x), static_cast<double>(tilt.y));
    // Dividing both parts by the length keeps the angle: (3, 4) has length 5 and becomes (0.6,
    // 0.8).
    if (length > 1.0) tilt = {static_cast<float>(tilt.x / length), static_cast<float>(tilt.y / length)};
    // The dead zone affects only the direction that is read; the handle below still follows the
    // small tilt.
    direction_ = tilt.magnitude() < deadZone ? Vector2{} : tilt;
    if (engine::RectTransform* h = handle_.Get()) h->anchoredPosition = tilt * (Radius() * handleRange);
}

void Joystick::Show(bool shown) {
    if (engine::RectTransform* b = background_.Get()) b->gameObject()->SetActive(shown);
}

} // namespace platform
