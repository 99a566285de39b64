/*
 * Paints each shape once into a rectangle of a shared page, so that later draws can copy pixels
 * instead of filling triangles. Add looks the key up, sizes the picture, has Place reserve room on
 * a shelf and Draw rasterise it; Find gives it back afterwards. When room runs out the atlas only
 * marks itself full, and the next BeginFrame empties it. Readers of the pages follow new pixels
 * through stamps, which rise with each picture drawn.
 */
#include "engine/render/SpriteAtlas.h"

#include "engine/render/TriangleFill.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {

namespace {

// Counted across all atlases and raised before use, so real values start at 1 and 0 can mean that
// nothing has been drawn.
std::atomic<std::uint64_t> lastStamp{0};
std::atomic<std::uint64_t> lastAtlas{0};
std::atomic<std::uint64_t> lastRound{0};

std::uint32_t Channel(float value) {
    // Clamping first keeps a channel within its byte, so it cannot spill into its neighbour when
    // packed; 0.5 gives 127.5 + 0.5 = 128.
    return static_cast<std::uint32_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

std::uint32_t Argb(Color c) {
    return (Channel(c.a) << 24) | (Channel(c.r) << 16) | (Channel(c.g) << 8) | Channel(c.b);
}

// Sums of the four channels of a few pixels, colour weighted by alpha.
struct Mix {
    std::uint32_t a = 0, r = 0, g = 0, b = 0;
    // Filled over a clear ground, the fine pixels hold colour already multiplied by alpha.
    void AddPremultiplied(std::uint32_t argb) {
        a += argb >> 24;
        r += (argb >> 16) & 0xFFu;
        g += (argb >> 8) & 0xFFu;
        b += argb & 0xFFu;
    }
    // For finished pixels, whose colour is not multiplied by alpha: a clear pixel weighs nothing,
    // whatever colour it holds.
    void AddWeighted(std::uint32_t argb) {
        const std::uint32_t alpha = argb >> 24;
        a += alpha;
        r += ((argb >> 16) & 0xFFu) * alpha;
        g += ((argb >> 8) & 0xFFu) * alpha;
        b += (argb & 0xFFu) * alpha;
    }
    // The colour of the mix (not multiplied by alpha) with the given alpha.
    std::uint32_t Colour(std::uint32_t alpha, std::uint32_t scale) const {
        // Scale is 255 for premultiplied sums and 1 for weighted ones. Two opaque red samples and
        // two clear ones sum to a = r = 510, and (510 * 255 + 255) / 510 gives full red 255: the
        // edge loses alpha, not colour.
        if (a == 0) return 0;
        auto part = [&](std::uint32_t sum) {
            return std::min<std::uint32_t>(255u, (sum * scale + a / 2) / a);
        };
        return (alpha << 24) | (part(r) << 16) | (part(g) << 8) | part(b);
    }
};

} // namespace

SpriteAtlas::SpriteAtlas() : id_(++lastAtlas), round_(++lastRound) {}

const Sprite* SpriteAtlas::Find(const Key& key) const {
    auto found = sprites_.find(key);
    return found == sprites_.end() ? nullptr : &found->second;
}

// A kept picture stays where it is until the atlas starts again: the map never moves its entries.
const Sprite* SpriteAtlas::Find(const Key& key, Remembered& last) const {
    // Rounds are never shared between atlases or reused after Clear, so a stale pointer fails this
    // test before it is used.
    if (last.sprite && last.round == round_ && last.key == key) return last.sprite;
    const Sprite* found = Find(key);
    // A miss is not remembered, so a picture added later is found by the next call.
    if (found) last = {key, found, round_};
    return found;
}

const Sprite* SpriteAtlas::Add(const Key& key, Vector2 low, Vector2 high, float pixelsPerUnit,
                               const Paint& paint) {
    // A known key returns without painting, so the key must tell apart everything that changes the
    // picture.
    if (const Sprite* known = Find(key)) return known;
    // Written as a negation so that NaN is turned away along with zero and negative scales.
    if (full_ || !(pixelsPerUnit > 0.0f)) return nullptr;
    // Whole pixels round the box, with a clear one on each side; the box grows to match them.
    const Vector2 size = (high - low) * pixelsPerUnit;
    // A box 10.2 pixels wide becomes 11 + 2 = 13.
    const int width = static_cast<int>(std::ceil(std::max(size.x, 0.0f))) + 2;
    const int height = static_cast<int>(std::ceil(std::max(size.y, 0.0f))) + 2;
    // Too big even for an empty page, so the atlas is not marked full: starting again would not
    // help.
    if (width > pageSize || height > pageSize) return nullptr;
    Sprite sprite;
    if (!Place(width, height, sprite)) {
        full_ = true;
        return nullptr;
    }
    const Vector2 centre = (low + high) * 0.5f;
    const Vector2 half{static_cast<float>(width) * 0.5f / pixelsPerUnit,
                       static_cast<float>(height) * 0.5f / pixelsPerUnit};
    sprite.low = centre - half;
    sprite.high = centre + half;
    Draw(sprite, pixelsPerUnit, paint);
    return &sprites_.emplace(key, sprite).first->second;
}

// Trims the one-pixel border from both the picture and its quad. A picture 13 pixels wide shown
// across 26 has steps of 2, so each side moves in by 2 and 11 pixels remain over 22.
SpriteQuad SpriteAtlas::Inside(const SpriteQuad& quad) {
    if (quad.width <= 2 || quad.height <= 2) return quad;
    const Vector2 across = (quad.corners[1] - quad.corners[0]) / static_cast<float>(quad.width);
    const Vector2 down = (quad.corners[3] - quad.corners[0]) / static_cast<float>(quad.height);
    SpriteQuad inside = quad;
    inside.corners = {quad.corners[0] + across + down, quad.corners[1] - across + down,
                      quad.corners[2] - across - down, quad.corners[3] + across - down};
    inside.x += 1;
    inside.y += 1;
    inside.width -= 2;
    inside.height -= 2;
    return inside;
}

// Emptying waits for this call because it ends the life of every Sprite pointer handed out.
void SpriteAtlas::BeginFrame() {
    if (full_) Clear();
}

void SpriteAtlas::Clear() {
    sprites_.clear();
    // Makes every Remembered from before miss. The pages keep their memory and old pixels, which
    // Draw overwrites across each new rectangle.
    round_ = ++lastRound;
    for (Page& page : pages_) {
        page.shelves.clear();
        page.changes.clear();
    }
    full_ = false;
}

// A shelf about as tall as the picture, else a new shelf, else any shelf it fits on, else a new
// page.
bool SpriteAtlas::Place(int width, int height, Sprite& sprite) {
    auto onShelf = [&](std::size_t page, Shelf& shelf) {
        sprite = {static_cast<int>(page), shelf.x, shelf.y, width, height, {}, {}};
        shelf.x += width;
        return true;
    };
    auto fits = [&](const Shelf& shelf) { return shelf.height >= height && shelf.x + width <= pageSize; };
    // At most a third taller than the picture: one 30 high accepts shelves from 30 to 40, which
    // limits wasted rows.
    for (std::size_t p = 0; p < pages_.size(); ++p)
        for (Shelf& shelf : pages_[p].shelves)
            if (fits(shelf) && shelf.height * 3 <= height * 4) return onShelf(p, shelf);
    auto openShelf = [&](std::size_t p) {
        std::vector<Shelf>& shelves = pages_[p].shelves;
        // Shelves stack downwards and keep their height, so only the last one's bottom matters.
        const int y = shelves.empty() ? 0 : shelves.back().y + shelves.back().height;
        if (y + height > pageSize) return false;
        shelves.push_back({y, height, 0});
        return onShelf(p, shelves.back());
    };
    for (std::size_t p = 0; p < pages_.size(); ++p)
        if (openShelf(p)) return true;
    for (std::size_t p = 0; p < pages_.size(); ++p)
        for (Shelf& shelf : pages_[p].shelves)
            if (fits(shelf)) return onShelf(p, shelf);
    if (pages_.size() == maxPages) return false;
    pages_.push_back({std::vector<std::uint32_t>(std::size_t{pageSize} * pageSize, 0u), {}, {}});
    // Cannot fail on an empty page, since Add has already refused anything taller than one.
    return openShelf(pages_.size() - 1);
}

// The shapes are filled on a grid smoothing times finer, each pixel then the mean of its
// samples; a clear pixel takes the colour of the pixels round it.
void SpriteAtlas::Draw(const Sprite& sprite, float pixelsPerUnit, const Paint& paint) {
    const int fineWidth = sprite.width * smoothing;
    const int fineHeight = sprite.height * smoothing;
    const float fine = pixelsPerUnit * static_cast<float>(smoothing);
    mesh_.Clear();
    mesh_.view = nullptr;
    // The frame maps local units to fine pixels with y turned over: the point (low.x, high.y)
    // lands on 0, 0.
    paint(mesh_,
          {{-sprite.low.x * fine, sprite.high.y * fine, 0.0f}, {fine, 0.0f, 0.0f}, {0.0f, -fine, 0.0f}});
    std::vector<FlatTriangle> triangles;
    triangles.reserve(mesh_.indices.size() / 3);
    auto at = [&](std::size_t i) {
        const Vector3 p = mesh_.vertices[static_cast<std::size_t>(mesh_.indices[i])].position;
        return Vector2{p.x, p.y};
    };
    for (std::size_t t = 0; t + 2 < mesh_.indices.size(); t += 3)
        triangles.push_back({at(t), at(t + 1), at(t + 2),
                             Argb(mesh_.vertices[static_cast<std::size_t>(mesh_.indices[t])].color)});
    // Must be all zero before filling, as the premultiplied sums below rely on a clear ground.
    fine_.assign(static_cast<std::size_t>(fineWidth) * static_cast<std::size_t>(fineHeight), 0u);
    TriangleFill::Fill({fine_.data(), fineWidth, fineHeight, fineWidth}, triangles);

    Page& page = pages_[static_cast<std::size_t>(sprite.page)];
    auto pixel = [&](int x, int y) -> std::uint32_t& {
        return page.pixels[static_cast<std::size_t>(sprite.y + y) * pageSize +
                           static_cast<std::size_t>(sprite.x + x)];
    };
    constexpr std::uint32_t samples = smoothing * smoothing;
    for (int y = 0; y < sprite.height; ++y)
        for (int x = 0; x < sprite.width; ++x) {
            Mix mix;
            for (int fy = 0; fy < smoothing; ++fy)
                for (int fx = 0; fx < smoothing; ++fx)
                    mix.AddPremultiplied(fine_[static_cast<std::size_t>(y * smoothing + fy) *
                                                   static_cast<std::size_t>(fineWidth) +
                                               static_cast<std::size_t>(x * smoothing + fx)]);
            pixel(x, y) = mix.Colour((mix.a + samples / 2) / samples, 255u);
        }
    // Alpha stays 0; the borrowed colour keeps edges from darkening where neighbouring pixels are
    // blended. Pixels coloured earlier in this pass still weigh nothing, so colour spreads one
    // pixel only, and never from another picture.
    for (int y = 0; y < sprite.height; ++y)
        for (int x = 0; x < sprite.width; ++x) {
            if ((pixel(x, y) >> 24) != 0) continue;
            Mix round;
            for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, sprite.height - 1); ++ny)
                for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, sprite.width - 1); ++nx)
                    round.AddWeighted(pixel(nx, ny));
            pixel(x, y) = round.Colour(0u, 1u);
        }
    // Appended in rising stamp order, which RowsChangedSince needs to stop early; the bottom row
    // is exclusive.
    page.changes.push_back({++lastStamp, sprite.y, sprite.y + sprite.height});
}

// Walks back from the newest change. With stamps 5 (rows 0 to 20), 7 (40 to 60) and 9 (20 to 30),
// asking since 5 gives 20 to 60. With nothing newer, top is pageSize and bottom 0, an empty range.
std::pair<int, int> SpriteAtlas::RowsChangedSince(int page, std::uint64_t stamp) const {
    int top = pageSize;
    int bottom = 0;
    const std::vector<Change>& changes = pages_[static_cast<std::size_t>(page)].changes;
    for (auto c = changes.rbegin(); c != changes.rend() && c->stamp > stamp; ++c) {
        top = std::min(top, c->top);
        bottom = std::max(bottom, c->bottom);
    }
    return {top, bottom};
}

std::uint64_t SpriteAtlas::Stamp(int page) const {
    const std::vector<Change>& changes = pages_[static_cast<std::size_t>(page)].changes;
    return changes.empty() ? 0 : changes.back().stamp;
}

} // namespace engine
