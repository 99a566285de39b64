#include "engine/render/SpriteFill.h"

#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The straight-alpha colour over what is there.
std::uint32_t Over(std::uint32_t below, std::uint32_t argb) {
    const std::uint32_t alpha = argb >> 24;
    const std::uint32_t keep = 255 - alpha;
    // x / 255 rounded is (t + t / 256) / 256 with t = x + 128, for every x up to 255 * 255.
    auto divide = [](std::uint32_t t) { return t + ((t >> 8) & 0x00FF00FFu); };
    const std::uint32_t rb = (below & 0x00FF00FFu) * keep + (argb & 0x00FF00FFu) * alpha + 0x00800080u;
    const std::uint32_t ag =
        ((below >> 8) & 0x00FF00FFu) * keep + (((argb >> 8) & 0xFFu) | 0x00FF0000u) * alpha + 0x00800080u;
    return ((divide(rb) >> 8) & 0x00FF00FFu) | (divide(ag) & 0xFF00FF00u);
}

// Where along a row the span 0 <= start + step * x < 1 lies; narrows [from, to).
void Within(float start, float step, float& from, float& to) {
    if (step == 0.0f) {
        if (start < 0.0f || start >= 1.0f) to = from;
        return;
    }
    float a = -start / step;
    float b = (1.0f - start) / step;
    if (a > b) std::swap(a, b);
    from = std::max(from, a);
    to = std::min(to, b);
}

} // namespace

void SpriteFill::Fill(PixelRows target, const SpriteAtlas& atlas, std::span<const SpriteQuad> sprites) {
    for (const SpriteQuad& sprite : sprites)
        if (sprite.page >= 0 && sprite.page < atlas.PageCount() && sprite.width > 0 && sprite.height > 0)
            FillOne(target, atlas.Pixels(sprite.page), sprite);
}

void SpriteFill::FillOne(const PixelRows& target, const std::uint32_t* page, const SpriteQuad& sprite) {
    const Vector2 origin = sprite.corners[0];
    const Vector2 across = sprite.corners[1] - origin; // the picture's width
    const Vector2 down = sprite.corners[3] - origin;   // its height
    const float det = across.x * down.y - across.y * down.x;
    if (std::fabs(det) < 1e-6f) return;
    for (const Vector2& c : sprite.corners)
        if (!(std::fabs(c.x) <= TriangleFill::farthestPixel && std::fabs(c.y) <= TriangleFill::farthestPixel))
            return;
    // The share of the way across (u) and down (v) the picture of a screen point.
    const float uPerX = down.y / det, uPerY = -down.x / det;
    const float vPerX = -across.y / det, vPerY = across.x / det;
    const Vector2 far = origin + across + down;
    const float top = std::min({origin.y, sprite.corners[1].y, sprite.corners[3].y, far.y});
    const float bottom = std::max({origin.y, sprite.corners[1].y, sprite.corners[3].y, far.y});
    const int firstRow = std::max(0, static_cast<int>(std::floor(top)));
    const int endRow = std::min(target.height, static_cast<int>(std::ceil(bottom)) + 1);
    // Picture pixels per unit of u and v, in 1/65536 pixel.
    const double perU = static_cast<double>(sprite.width) * 65536.0;
    const double perV = static_cast<double>(sprite.height) * 65536.0;
    const auto stepX = static_cast<std::int64_t>(std::llround(uPerX * perU));
    const auto stepY = static_cast<std::int64_t>(std::llround(vPerX * perV));
    const std::uint32_t* picture =
        page + static_cast<std::size_t>(sprite.y) * SpriteAtlas::pageSize + sprite.x;
    for (int row = firstRow; row < endRow; ++row) {
        const float dy = static_cast<float>(row) + 0.5f - origin.y;
        // u and v at the centre line of this row where x = 0.
        const float u0 = -origin.x * uPerX + dy * uPerY;
        const float v0 = -origin.x * vPerX + dy * vPerY;
        float from = -TriangleFill::farthestPixel;
        float to = TriangleFill::farthestPixel;
        // Pixel centres x + 0.5 inside: shift so the span is in pixel columns.
        Within(u0 + 0.5f * uPerX, uPerX, from, to);
        Within(v0 + 0.5f * vPerX, vPerX, from, to);
        const int first = std::max(0, static_cast<int>(std::ceil(from)));
        const int end = std::min(target.width, static_cast<int>(std::ceil(to)));
        if (first >= end) continue;
        const float centre = static_cast<float>(first) + 0.5f;
        auto tx = static_cast<std::int64_t>(std::llround((u0 + centre * uPerX) * perU));
        auto ty = static_cast<std::int64_t>(std::llround((v0 + centre * vPerX) * perV));
        std::uint32_t* pixels = target.pixels + static_cast<std::ptrdiff_t>(row) * target.pitch;
        for (int x = first; x < end; ++x, tx += stepX, ty += stepY) {
            const int ix = std::clamp(static_cast<int>(tx >> 16), 0, sprite.width - 1);
            const int iy = std::clamp(static_cast<int>(ty >> 16), 0, sprite.height - 1);
            const std::uint32_t colour = picture[static_cast<std::size_t>(iy) * SpriteAtlas::pageSize + ix];
            const std::uint32_t alpha = colour >> 24;
            if (alpha == 255)
                pixels[x] = colour;
            else if (alpha != 0)
                pixels[x] = Over(pixels[x], colour);
        }
    }
}

} // namespace engine
