#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "platform/damagenumbers/DamageNumberTemplate.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class Renderer;
}

namespace platform {

// Floating numbers and words over the world: a hit's damage, "LEVEL UP!". Each pop-up starts at
// a world point (or keeps to an object it follows, and stays where it was if that object goes),
// rises on the screen and fades out at the end of its life. Pop-ups are pooled per template and
// reused once their life is over; Prewarm fills a pool before the first burst. Drawn through the
// main camera as an overlay under the UI.
class DamageNumbers : public engine::WorldSystem {
public:
    static constexpr int drawOrder = 50;
    static constexpr float referenceHeight = 720.0f;

    explicit DamageNumbers(engine::World& world);

    // The numbers read as whole numbers (halves away from zero).
    void Spawn(const DamageNumberTemplate& look, engine::Vector3 position, float number);
    void Spawn(const DamageNumberTemplate& look, engine::Vector3 position, const std::string& text);
    void Spawn(const DamageNumberTemplate& look, engine::Vector3 position, float number,
               engine::Transform& follow);
    void Spawn(const DamageNumberTemplate& look, engine::Vector3 position, const std::string& text,
               engine::Transform& follow);
    // Makes sure the template's pool holds at least count pop-ups.
    void Prewarm(const DamageNumberTemplate& look, int count);

    // Pop-ups of the template, in use or idle.
    int PoolSize(const std::string& templateName) const;
    int LiveCount() const;
    // Texts and window pixels (top left, y down) of the live pop-ups, as drawn this frame.
    struct Shown {
        const DamageNumberTemplate* look;
        std::string text;
        engine::Vector2 screen;
        float alpha;
    };
    std::vector<Shown> Showing(engine::Vector2 screenSize) const;

    void Draw(engine::Renderer& renderer);
    static void DrawOutline(engine::Renderer& renderer, const Shown& s, const engine::Rect& box,
                            engine::TextStyle style);
    void EndOfFrame() override;
    void OnObjectDestroyed(engine::GameObject& object) override;

private:
    struct PopUp {
        bool live = false;
        std::string text;
        engine::Vector3 position; // world, or relative to the followed object
        engine::Ref<engine::GameObject> follow;
        float bornAt = 0.0f;
        float nudge = 0.0f; // sideways, in pixels at the reference height
    };
    struct Pool {
        DamageNumberTemplate look;
        std::vector<PopUp> popUps;
        unsigned launched = 0;
        // A burst leaves many idle pop-ups behind: a look with none live is passed over.
        int live = 0;
    };

    void Launch(const DamageNumberTemplate& look, engine::Vector3 position, std::string text,
                engine::Transform* follow);
    engine::Vector3 Where(const PopUp& p) const;
    float Age(const PopUp& p) const;

    engine::World& world_;
    std::map<std::string, Pool> pools_;
    // Live pop-ups riding on an object: while there are none, a going object needs no look.
    std::size_t following_ = 0;
};

} // namespace platform
