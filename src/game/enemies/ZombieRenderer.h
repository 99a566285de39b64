#pragma once

#include "engine/core/Ref.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteAtlas.h"

#include <cstdint>
#include <optional>

namespace engine {
class Animator;
struct LocalFrame;
} // namespace engine

namespace game {

class Enemy;

// A zombie seen from above, reaching forward along -x: a shadow, shoulders in its clothes, two
// arms and the head in the skin `color`, a coloured ring and a health bar round a boss. The walk
// sways the shoulders (the animator's scale) and a blow thrusts the arms (its offset). A horde
// of thousands stays cheap because the figure is drawn once per look (colours, a pose near the
// animator's, a size near the one on the screen) into the world's sprite atlas and then shown
// as one quad; a figure too big for the largest picture is drawn as shapes.
class ZombieRenderer : public engine::ShapeRenderer {
public:
    float radius = 0.5f;
    engine::Color clothes = engine::Color::black();
    std::optional<engine::Color> ring;

    // The walk's sway and the blow's thrust (in radii of the figure) as a picture keeps them:
    // near enough to the animator's that the steps do not show.
    struct Pose {
        engine::Vector2 sway{1.0f, 1.0f};
        engine::Vector2 thrust;
        bool operator==(const Pose&) const = default;
    };
    static Pose Quantised(Pose pose);
    // Pixels per radius of the picture that shows a figure of this many pixels per radius on
    // the screen: the next step up, so a picture is never stretched; 0 past the largest.
    static float PictureScale(float screenPixelsPerRadius);

    void AddTo(engine::WorldMesh& mesh) const override;
    float LocalReach() const override;

    void Awake() override;

private:
    // The figure of radius r, in the frame's units.
    void AddFigure(engine::WorldMesh& mesh, const engine::LocalFrame& frame, float r, const Pose& pose,
                   int segments) const;
    // False when the atlas takes no picture of this look now.
    bool AddPicture(engine::WorldMesh& mesh, const engine::LocalFrame& frame, float r, const Pose& pose,
                    float screenPixelsPerRadius) const;
    void AddHealthBar(engine::WorldMesh& mesh, const engine::LocalFrame& frame, float r) const;
    // The colours as a picture's name holds them.
    std::uint64_t LookBits() const;

    // The colours' part of the name, kept while the colours stay (bit for bit): a horde asks
    // every frame.
    struct ColorBits {
        std::uint64_t low, high;
        bool operator==(const ColorBits&) const = default;
    };
    struct Look {
        ColorBits skin, clothes;
        std::uint64_t bits;
    };
    mutable std::optional<Look> look_;
    // The picture last shown: a figure often keeps its look from one frame to the next.
    mutable engine::SpriteAtlas::Remembered picture_;

    engine::Ref<engine::Animator> animator;
    engine::Ref<Enemy> enemy;
};

} // namespace game
