#include "engine/render/TriangleFill.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr double fixedOne = 65536.0;
// Past any sensible pixel, and steeper than any side that crosses two row centres: what is cut
// there is never used, and the fixed-point values cannot overflow.
constexpr double limit = 1 << 25;

bool Sensible(Vector2 p) {
    return std::fabs(p.x) <= TriangleFill::farthestPixel && std::fabs(p.y) <= TriangleFill::farthestPixel;
}

} // namespace

void TriangleFill::Fill(PixelRows target, std::span<const FlatTriangle> triangles) {
    for (const FlatTriangle& t : triangles)
        if ((t.argb >> 24) != 0 && Sensible(t.a) && Sensible(t.b) && Sensible(t.c)) FillOne(target, t);
}

TriangleFill::Edge::Edge(Vector2 top, Vector2 bottom) : firstRow(FirstCentreAtOrPast(top.y)) {
    double rise = static_cast<double>(bottom.y) - top.y;
    double slope = rise > 0.0 ? (static_cast<double>(bottom.x) - top.x) / rise : 0.0;
    double x = top.x + (firstRow + 0.5 - top.y) * slope;
    at = static_cast<std::int64_t>(std::clamp(x, -limit, limit) * fixedOne);
    step = static_cast<std::int64_t>(std::clamp(slope, -limit, limit) * fixedOne);
}

void TriangleFill::FillOne(const PixelRows& target, const FlatTriangle& t) {
    Vector2 a = t.a;
    Vector2 b = t.b;
    Vector2 c = t.c;
    // Upper first; picked rather than swapped, which compiles without branches to mispredict.
    auto order = [](Vector2& p, Vector2& q) {
        bool swap = q.y < p.y;
        Vector2 upper = swap ? q : p;
        q = swap ? p : q;
        p = upper;
    };
    order(a, b);
    order(b, c);
    order(a, b);
    // Which side of the long edge (a to c) the middle corner is on.
    float side = (c.x - a.x) * (b.y - a.y) - (c.y - a.y) * (b.x - a.x);
    if (side == 0.0f) return;
    Edge longEdge(a, c);
    Edge upper(a, b);
    Edge lower(b, c);
    bool longOnLeft = side < 0.0f;
    int top = std::max(longEdge.firstRow, 0);
    int middle = std::clamp(lower.firstRow, 0, target.height);
    int bottom = std::min(FirstCentreAtOrPast(c.y), target.height);
    auto paint = [&](auto p) {
        FillRows(target, top, middle, longOnLeft ? longEdge : upper, longOnLeft ? upper : longEdge, p);
        FillRows(target, middle, bottom, longOnLeft ? longEdge : lower, longOnLeft ? lower : longEdge, p);
    };
    if ((t.argb >> 24) == 255)
        paint(Opaque{t.argb});
    else
        paint(Blend(t.argb));
}

template <class Paint>
void TriangleFill::FillRows(const PixelRows& target, int from, int to, const Edge& left, const Edge& right,
                            Paint paint) {
    if (from >= to) return;
    std::int64_t leftX = left.XAt(from);
    std::int64_t rightX = right.XAt(from);
    std::uint32_t* row = target.pixels + static_cast<std::ptrdiff_t>(from) * target.pitch;
    for (int y = from; y < to; ++y, row += target.pitch, leftX += left.step, rightX += right.step)
        paint(row, FirstCentreAtOrPast(leftX, target.width), FirstCentreAtOrPast(rightX, target.width));
}

int TriangleFill::FirstCentreAtOrPast(float at) {
    float past = at - 0.5f;
    int whole = static_cast<int>(past);
    return whole + (static_cast<float>(whole) < past);
}

int TriangleFill::FirstCentreAtOrPast(std::int64_t at, int count) {
    std::int64_t first = (at + 0x7FFF) >> 16;
    return static_cast<int>(std::clamp<std::int64_t>(first, 0, count));
}

// Most spans are a few pixels: those are written from both ends at once, so that a loop as long
// as each is not mispredicted at nearly every row.
void TriangleFill::Opaque::operator()(std::uint32_t* row, int from, int to) const {
    int count = to - from;
    if (count <= 0) return;
    if (count > 4) {
        std::fill(row + from, row + to, argb);
        return;
    }
    int second = std::min(1, count - 1);
    row[from] = argb;
    row[from + second] = argb;
    row[to - 1 - second] = argb;
    row[to - 1] = argb;
}

// Two channels at a time: red with blue, alpha with green, each in 16 bits of its own.
TriangleFill::Blend::Blend(std::uint32_t argb)
    : keep(255 - (argb >> 24)), redBlue((argb & 0x00FF00FFu) * (argb >> 24) + 0x00800080u),
      alphaGreen((((argb >> 8) & 0x000000FFu) | 0x00FF0000u) * (argb >> 24) + 0x00800080u) {}

void TriangleFill::Blend::operator()(std::uint32_t* row, int from, int to) const {
    // x / 255 rounded is (t + t / 256) / 256 with t = x + 128, for every x up to 255 * 255.
    auto divide = [](std::uint32_t t) { return t + ((t >> 8) & 0x00FF00FFu); };
    for (std::uint32_t* p = row + from; p < row + to; ++p) {
        std::uint32_t rb = (*p & 0x00FF00FFu) * keep + redBlue;
        std::uint32_t ag = ((*p >> 8) & 0x00FF00FFu) * keep + alphaGreen;
        *p = ((divide(rb) >> 8) & 0x00FF00FFu) | (divide(ag) & 0xFF00FF00u);
    }
}

} // namespace engine
