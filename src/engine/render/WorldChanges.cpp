#include "engine/render/WorldChanges.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

namespace engine {

namespace {

// Without padding, equal bytes are equal members (and draw the same pixels).
static_assert(sizeof(Vertex) == sizeof(Vector2) + sizeof(Color));
static_assert(sizeof(SpriteQuad) == 4 * sizeof(Vector2) + 5 * sizeof(int));
static_assert(std::is_trivially_copyable_v<Vertex> && std::is_trivially_copyable_v<SpriteQuad>);

template <class T> bool SameBytes(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// One drawing as its primitives in drawing order: step k is a triangle or a sprite.
struct Steps {
    std::span<const Vertex> vertices;
    std::span<const int> indices;
    std::span<const SpriteQuad> sprites;
    std::span<const std::size_t> before;

    std::size_t Triangles() const { return indices.size() / 3; }
    std::size_t Count() const { return Triangles() + sprites.size(); }
    // The step at (triangles drawn, sprites drawn): the next sprite once its triangles are drawn.
    bool SpriteNext(std::size_t t, std::size_t s) const { return s < sprites.size() && before[s] <= 3 * t; }
    const Vertex& Corner(std::size_t t, int i) const {
        return vertices[static_cast<std::size_t>(indices[3 * t + static_cast<std::size_t>(i)])];
    }
    bool SameTriangle(std::size_t t, const Steps& o, std::size_t u) const {
        return SameBytes(Corner(t, 0), o.Corner(u, 0)) && SameBytes(Corner(t, 1), o.Corner(u, 1)) &&
               SameBytes(Corner(t, 2), o.Corner(u, 2));
    }
};

struct Box {
    float left = std::numeric_limits<float>::infinity();
    float top = std::numeric_limits<float>::infinity();
    float right = -std::numeric_limits<float>::infinity();
    float bottom = -std::numeric_limits<float>::infinity();
    bool finite = true;

    void Add(Vector2 p) {
        finite = finite && std::isfinite(p.x) && std::isfinite(p.y);
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
    }
};

// A place in a drawing's steps: triangles and sprites drawn so far.
class Walk {
public:
    explicit Walk(const Steps& steps) : d_(&steps) {}

    bool Done() const { return t_ == d_->Triangles() && s_ == d_->sprites.size(); }
    std::size_t Left() const { return d_->Count() - t_ - s_; }
    bool Sprite() const { return d_->SpriteNext(t_, s_) || t_ == d_->Triangles(); }
    void Next() { Sprite() ? ++s_ : ++t_; }
    Walk Ahead(std::size_t steps) const {
        Walk w = *this;
        for (; steps > 0; --steps)
            w.Next();
        return w;
    }
    bool Same(const Walk& o) const {
        if (Sprite() != o.Sprite()) return false;
        return Sprite() ? SameBytes(d_->sprites[s_], o.d_->sprites[o.s_]) : d_->SameTriangle(t_, *o.d_, o.t_);
    }
    // What the steps from here up to the other place cover.
    void AddUntil(const Walk& end, Box& box) const {
        for (std::size_t t = t_; t < end.t_; ++t)
            for (int i = 0; i < 3; ++i)
                box.Add(d_->Corner(t, i).position);
        for (std::size_t s = s_; s < end.s_; ++s)
            for (Vector2 p : d_->sprites[s].corners)
                box.Add(p);
    }

private:
    const Steps* d_;
    std::size_t t_ = 0;
    std::size_t s_ = 0;
};

// From two places whose steps differ, the nearest places where the drawings agree again: step
// for step (shapes that moved or faded), or with the difference of their lengths taken up here
// (particles born or gone). False when they agree nowhere before the end, or when the steps
// looked at ran out (the rest then counts as changed, so a drawing that differs here and there
// all along costs a few walks over it at most).
bool Agree(Walk& a, Walk& b, std::size_t& budget) {
    const std::size_t leftA = a.Left(), leftB = b.Left();
    const std::size_t offset = leftA > leftB ? leftA - leftB : leftB - leftA;
    if (offset >= budget) return false;
    budget -= offset;
    Walk evenA = a, evenB = b;
    Walk takenA = a.Ahead(leftA > leftB ? leftA - leftB : 0);
    Walk takenB = b.Ahead(leftB > leftA ? leftB - leftA : 0);
    const bool unequal = leftA != leftB;
    auto agreeAt = [&](const Walk& x, const Walk& y) {
        if (!(x.Done() && y.Done()) && (x.Done() || y.Done() || !x.Same(y))) return false;
        a = x;
        b = y;
        return true;
    };
    if (unequal && agreeAt(takenA, takenB)) return true;
    for (; budget > 0; --budget) {
        bool moved = false;
        if (!evenA.Done() && !evenB.Done()) {
            evenA.Next();
            evenB.Next();
            moved = true;
            if (agreeAt(evenA, evenB)) return true;
        }
        if (unequal && !takenA.Done()) {
            takenA.Next();
            takenB.Next();
            moved = true;
            if (agreeAt(takenA, takenB)) return true;
        }
        if (!moved) return false;
    }
    return false;
}

Rect Whole(Vector2 screen) {
    return {0.0f, 0.0f, screen.x, screen.y};
}

// The box's pixels, a pixel more on each side, within the screen.
Rect Pixels(const Box& box, Vector2 screen) {
    if (!box.finite) return Whole(screen);
    if (box.left > box.right) return {};
    const float left = std::max(0.0f, std::floor(box.left) - 1.0f);
    const float top = std::max(0.0f, std::floor(box.top) - 1.0f);
    const float right = std::min(screen.x, std::ceil(box.right) + 1.0f);
    const float bottom = std::min(screen.y, std::ceil(box.bottom) + 1.0f);
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

} // namespace

// Steps matched in order between the two drawings, each pair the same bytes, draw the same pixels
// wherever the steps left unmatched do not reach: the rectangle is round those, old and new. After
// a step that differs the walk looks for the two drawings to agree again, either step for step
// (shapes that moved or faded) or with the difference in their lengths taken up here (particles
// born or gone).
Rect WorldChanges::Changed(const Drawing& now) {
    const Steps d{now.vertices, now.indices, now.sprites, now.spritesBefore};
    const Steps old{vertices_, indices_, sprites_, spritesBefore_};
    Rect changed = Whole(now.screen);
    if (known_ && now.screen.x == screen_.x && now.screen.y == screen_.y) {
        Box box;
        Walk a(d), b(old);
        std::size_t budget = 4 * (d.Count() + old.Count());
        while (!a.Done() || !b.Done()) {
            if (!a.Done() && !b.Done() && a.Same(b)) {
                a.Next();
                b.Next();
                continue;
            }
            Walk skipA = a, skipB = b;
            if (!Agree(skipA, skipB, budget)) {
                skipA = a.Ahead(a.Left());
                skipB = b.Ahead(b.Left());
            }
            a.AddUntil(skipA, box);
            b.AddUntil(skipB, box);
            a = skipA;
            b = skipB;
        }
        changed = Pixels(box, now.screen);
    }
    known_ = true;
    vertices_.assign(now.vertices.begin(), now.vertices.end());
    indices_.assign(now.indices.begin(), now.indices.end());
    sprites_.assign(now.sprites.begin(), now.sprites.end());
    spritesBefore_.assign(now.spritesBefore.begin(), now.spritesBefore.end());
    screen_ = now.screen;
    return changed;
}

} // namespace engine
