#pragma once

#include "engine/physics/LayerMask.h"

#include <array>
#include <cstdint>
#include <set>
#include <utility>

namespace engine {

class Collider2D;

// Which colliders may touch: the layer collision matrix plus pairs told to ignore each other.
class CollisionRules {
public:
    CollisionRules() { collides_.fill(~0u); }

    // False when either layer is outside 0..31.
    bool SetLayersIgnored(int a, int b, bool ignore);
    bool LayersIgnored(int a, int b) const;
    // The layers this one meets, layer n being bit n; every layer for one outside 0..31.
    std::uint32_t LayersMet(int layer) const;

    void SetPairIgnored(const Collider2D& a, const Collider2D& b, bool ignore);
    bool PairIgnored(const Collider2D& a, const Collider2D& b) const;
    // A collider going away takes its pairs with it.
    void Forget(const Collider2D& collider);

    bool ShouldCollide(const Collider2D& a, const Collider2D& b) const;

private:
    using Pair = std::pair<const Collider2D*, const Collider2D*>;
    static Pair Key(const Collider2D& a, const Collider2D& b);

    std::array<std::uint32_t, LayerMask::layerCount> collides_{};
    std::set<Pair> ignoredPairs_;
};

} // namespace engine
