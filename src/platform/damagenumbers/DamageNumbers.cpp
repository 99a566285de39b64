/*
 * Keeps pools of pop-ups by template name, launches them through the Spawn overloads and draws the
 * live ones as a render overlay. Motion is not stored: each draw works out place, height and fade
 * afresh from the birth time, so nothing has to be updated per frame. EndOfFrame retires expired
 * entries, and Launch takes those before it grows a pool. The live counts per pool and the count
 * of followers let the loops skip work, so code that starts, ends or detaches a pop-up has to keep
 * them in step.
 */
#include "platform/damagenumbers/DamageNumbers.h"

#include "engine/camera/Camera.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderSystem.h"
#include "engine/text/NumberFormat.h"

#include <algorithm>
#include <iterator>

namespace platform {

using engine::Vector2;
using engine::Vector3;

DamageNumbers::DamageNumbers(engine::World& world) : world_(world) {
    world.System<engine::RenderSystem>().AddOverlay(drawOrder, [this](engine::Renderer& r) { Draw(r); });
}

void DamageNumbers::Spawn(const DamageNumberTemplate& look, Vector3 position, float number) {
    Launch(look, position, engine::NumberFormat::Whole(number), nullptr);
}

void DamageNumbers::Spawn(const DamageNumberTemplate& look, Vector3 position, const std::string& text) {
    Launch(look, position, text, nullptr);
}

void DamageNumbers::Spawn(const DamageNumberTemplate& look, Vector3 position, float number,
                          engine::Transform& follow) {
    Launch(look, position, engine::NumberFormat::Whole(number), &follow);
}

void DamageNumbers::Spawn(const DamageNumberTemplate& look, Vector3 position, const std::string& text,
                          engine::Transform& follow) {
    Launch(look, position, text, &follow);
}

// Only grows the pool, with idle entries, so the live count stays as it was; a count at or below
// the present size changes nothing but the look.
void DamageNumbers::Prewarm(const DamageNumberTemplate& look, int count) {
    Pool& pool = pools_[look.name];
    pool.look = look;
    if (static_cast<int>(pool.popUps.size()) < count) pool.popUps.resize(static_cast<std::size_t>(count));
}

void DamageNumbers::Launch(const DamageNumberTemplate& look, Vector3 position, std::string text,
                           engine::Transform* follow) {
    Pool& pool = pools_[look.name];
    // The look is shared by the whole pool, so a launch with altered values under the same name
    // also changes pop-ups already on screen.
    pool.look = look;
    auto idle = std::find_if(pool.popUps.begin(), pool.popUps.end(), [](const PopUp& p) { return !p.live; });
    PopUp& p = idle != pool.popUps.end() ? *idle : pool.popUps.emplace_back();
    p.live = true;
    ++pool.live;
    p.text = std::move(text);
    p.follow = follow ? follow->gameObject() : nullptr;
    if (follow) ++following_;
    // A follower stores its distance from the object: spawned at (10, 2, 0) on an object at (10,
    // 0, 0) it keeps (0, 2, 0), and Where adds the object's current position back.
    p.position = follow ? position - follow->position() : position;
    p.bornAt = world_.time();
    // Centre first, then alternately right and left, further out and back in.
    constexpr float steps[] = {0.0f, 1.0f, -1.0f, 0.5f, -0.5f};
    // With a scatter of 20, successive launches get 0, 20, -20, 10 and -10, then start over.
    p.nudge = look.scatter * steps[pool.launched++ % std::size(steps)];
}

int DamageNumbers::PoolSize(const std::string& templateName) const {
    auto it = pools_.find(templateName);
    return it == pools_.end() ? 0 : static_cast<int>(it->second.popUps.size());
}

int DamageNumbers::LiveCount() const {
    int n = 0;
    for (const auto& [name, pool] : pools_)
        n += pool.live;
    return n;
}

Vector3 DamageNumbers::Where(const PopUp& p) const {
    engine::GameObject* followed = p.follow.Get();
    return followed ? followed->transform().position() + p.position : p.position;
}

float DamageNumbers::Age(const PopUp& p) const {
    return world_.time() - p.bornAt;
}

// Each entry's look points into its pool, so a later launch under that name shows through it.
// Without a main camera the list is empty.
std::vector<DamageNumbers::Shown> DamageNumbers::Showing(Vector2 screenSize) const {
    std::vector<Shown> out;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return out;
    out.reserve(static_cast<std::size_t>(LiveCount()));
    float scale = screenSize.y / referenceHeight;
    for (const auto& [name, pool] : pools_) {
        if (pool.live == 0) continue;
        for (const PopUp& p : pool.popUps) {
            if (!p.live) continue;
            Vector3 at = camera->WorldToTopLeftPoint(Where(p) + pool.look.offset);
            // Points at or before the near plane are left out of the list, yet they stay live and
            // keep ageing.
            if (at.z <= camera->nearClipPlane()) continue;
            float age = Age(p);
            float fade = pool.look.fadeTime;
            // With a lifetime of 0.9 and a fade of 0.35, alpha stays 1 until age 0.55 and is 0.5
            // at 0.725. A fade of zero skips the division.
            float alpha = fade > 0.0f ? engine::Mathf::Clamp01((pool.look.lifetime - age) / fade) : 1.0f;
            out.push_back({&pool.look,
                           p.text,
                           {at.x + p.nudge * scale, at.y - pool.look.riseSpeed * age * scale},
                           alpha});
        }
    }
    return out;
}

// Four dark copies a little off each way make the outline.
void DamageNumbers::DrawOutline(engine::Renderer& renderer, const Shown& s, const engine::Rect& box,
                                engine::TextStyle style) {
    const engine::Color outline = s.look->outline;
    if (outline.a <= 0.0f) return;
    style.color = outline.WithAlpha(outline.a * s.alpha);
    // The offset grows with the text, about 2.2 pixels at size 32, and never falls below one
    // pixel.
    const float d = std::max(1.0f, style.size * 0.07f);
    for (const Vector2 off : {Vector2{-d, 0.0f}, Vector2{d, 0.0f}, Vector2{0.0f, -d}, Vector2{0.0f, d}})
        renderer.DrawText(s.text, {box.x + off.x, box.y + off.y, box.w, box.h}, style);
}

void DamageNumbers::Draw(engine::Renderer& renderer) {
    Vector2 screen = renderer.ScreenSize();
    float scale = screen.y / referenceHeight;
    for (const Shown& s : Showing(screen)) {
        engine::TextStyle style;
        style.size = s.look->fontSize * scale;
        style.color = s.look->color.WithAlpha(s.look->color.a * s.alpha);
        style.bold = s.look->bold;
        style.align = engine::TextAlign::Center;
        style.verticalAlign = engine::TextVerticalAlign::Middle;
        float width = style.size * 20.0f, height = style.size * 2.0f;
        const engine::Rect box{s.screen.x - width / 2, s.screen.y - height / 2, width, height};
        // The outline goes first so that the text covers its middle.
        DrawOutline(renderer, s, box, style);
        renderer.DrawText(s.text, box, style);
    }
}

// A pop-up's life ends here, so it can be reused from the next frame on.
void DamageNumbers::EndOfFrame() {
    for (auto& [name, pool] : pools_) {
        if (pool.live == 0) continue;
        for (PopUp& p : pool.popUps)
            if (p.live && Age(p) >= pool.look.lifetime) {
                p.live = false;
                --pool.live;
                // Has to come before the reference is cleared, or the follower would stay counted.
                if (p.follow) --following_;
                p.follow = nullptr;
            }
    }
}

// A followed object that goes leaves its pop-ups where it was.
void DamageNumbers::OnObjectDestroyed(engine::GameObject& object) {
    if (following_ == 0) return;
    for (auto& [name, pool] : pools_) {
        if (pool.live == 0) continue;
        for (PopUp& p : pool.popUps)
            if (p.live && p.follow.Get() == &object) {
                // Turns the stored distance into a world point while the reference still leads to
                // the object; cleared first, Where would return the bare distance.
                p.position = Where(p);
                p.follow = nullptr;
                --following_;
            }
    }
}

} // namespace platform
