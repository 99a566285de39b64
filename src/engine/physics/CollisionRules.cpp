/*
 * Decides whether two colliders may touch, using one bit row per layer and a set of ignored
 * collider pairs. Both are kept symmetric, so the order of arguments does not matter. Pairs are
 * held by address, so Forget has to run before a collider's memory goes.
 */
#include "engine/physics/CollisionRules.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace engine {

namespace {

bool ValidLayer(int layer) {
    return layer >= 0 && layer < LayerMask::layerCount;
}

} // namespace

bool CollisionRules::SetLayersIgnored(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    // A set bit means the layers collide. Ignoring 3 and 5 clears bit 5 in row 3 and bit 3 in row
    // 5.
    auto set = [ignore](std::uint32_t& row, int bit) {
        if (ignore)
            row &= ~(1u << bit);
        else
            row |= 1u << bit;
    };
    set(collides_[static_cast<std::size_t>(a)], b);
    set(collides_[static_cast<std::size_t>(b)], a);
    return true;
}

bool CollisionRules::LayersIgnored(int a, int b) const {
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    return ((collides_[static_cast<std::size_t>(a)] >> b) & 1u) == 0;
}

std::uint32_t CollisionRules::LayersMet(int layer) const {
    // An invalid layer meets everything, in line with LayersIgnored returning false.
    return ValidLayer(layer) ? collides_[static_cast<std::size_t>(layer)] : ~0u;
}

CollisionRules::Pair CollisionRules::Key(const Collider2D& a, const Collider2D& b) {
    // Ordering by address gives (a, b) and (b, a) the same entry.
    return &a < &b ? Pair{&a, &b} : Pair{&b, &a};
}

void CollisionRules::SetPairIgnored(const Collider2D& a, const Collider2D& b, bool ignore) {
    if (ignore)
        ignoredPairs_.insert(Key(a, b));
    else
        ignoredPairs_.erase(Key(a, b));
}

bool CollisionRules::PairIgnored(const Collider2D& a, const Collider2D& b) const {
    return !ignoredPairs_.empty() && ignoredPairs_.contains(Key(a, b));
}

void CollisionRules::Forget(const Collider2D& collider) {
    // A later collider at the same address would otherwise inherit the pair.
    std::erase_if(ignoredPairs_,
                  [&](const Pair& p) { return p.first == &collider || p.second == &collider; });
}

bool CollisionRules::ShouldCollide(const Collider2D& a, const Collider2D& b) const {
    return !LayersIgnored(a.gameObject()->layer(), b.gameObject()->layer()) && !PairIgnored(a, b);
}

} // namespace engine
