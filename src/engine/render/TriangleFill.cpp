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

bool Same(Vector2 p, Vector2 q) {
    return p.x == q.x && p.y == q.y;
}

float Turn(Vector2 a, Vector2 b, Vector2 c) {
    return (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
}

// Every turn the same way and the outline going down and up once: convex, two sides to fill
// between.
bool Convex(std::span<const Vector2> outline) {
    const std::size_t n = outline.size();
    int turns = 0;
    int upsAndDowns = 0;
    float lastRise = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        Vector2 a = outline[i], b = outline[i + 1 < n ? i + 1 : i + 1 - n],
                c = outline[i + 2 < n ? i + 2 : i + 2 - n];
        float turn = Turn(a, b, c);
        turns += (turn > 0.0f) - (turn < 0.0f);
        float rise = b.y - a.y;
        if (rise != 0.0f) {
            upsAndDowns += lastRise != 0.0f && (rise > 0.0f) != (lastRise > 0.0f);
            lastRise = rise;
        }
    }
    return (turns == static_cast<int>(n) || turns == -static_cast<int>(n)) && upsAndDowns <= 2;
}

} // namespace

void TriangleFill::Fill(PixelRows target, std::span<const FlatTriangle> triangles) {
    for (std::size_t i = 0; i < triangles.size();) {
        std::span<const FlatTriangle> fan = triangles.subspan(i, FanFrom(triangles, i));
        if (fan.size() == 1 || !FillFan(target, fan))
            for (const FlatTriangle& t : fan)
                if (Drawable(t)) FillOne(target, t);
        i += fan.size();
    }
}

bool TriangleFill::Drawable(const FlatTriangle& t) {
    return (t.argb >> 24) != 0 && Sensible(t.a) && Sensible(t.b) && Sensible(t.c);
}

std::size_t TriangleFill::FanFrom(std::span<const FlatTriangle> triangles, std::size_t first) {
    const FlatTriangle& start = triangles[first];
    std::size_t end = first + 1;
    while (end < triangles.size() && end - first < longestFan && triangles[end].argb == start.argb &&
           Same(triangles[end].a, start.a) && Same(triangles[end].b, triangles[end - 1].c))
        ++end;
    return end - first;
}

bool TriangleFill::FillFan(const PixelRows& target, std::span<const FlatTriangle> fan) {
    Vector2 outline[longestFan + 2];
    std::size_t n = 0;
    outline[n++] = fan[0].a;
    outline[n++] = fan[0].b;
    for (const FlatTriangle& t : fan) {
        if (!Drawable(t)) return false;
        outline[n++] = t.c;
    }
    if (!Convex({outline, n})) return false;
    FillOutline(target, {outline, n}, fan[0].argb);
    return true;
}

// Down both sides from the top corner to the bottom one, a stretch of rows at a time between
// the sides' current edges.
void TriangleFill::FillOutline(const PixelRows& target, std::span<const Vector2> outline,
                               std::uint32_t argb) {
    const int n = static_cast<int>(outline.size());
    int rows[longestFan + 2]; // the first row at or below each corner
    int top = 0;
    int bottom = 0;
    for (int i = 0; i < n; ++i) {
        float y = outline[static_cast<std::size_t>(i)].y;
        rows[i] = FirstCentreAtOrPast(y);
        top = y < outline[static_cast<std::size_t>(top)].y ? i : top;
        bottom = y > outline[static_cast<std::size_t>(bottom)].y ? i : bottom;
    }
    struct Side {
        int at;
        int direction;
        int next = 0;
        bool moved = true;
        Edge edge{};
    };
    // Along a side to the edge that reaches below the row; false at the bottom.
    auto reach = [&](Side& side, int row) {
        for (; side.at != bottom; side.at = side.next, side.moved = true) {
            int next = side.at + side.direction;
            side.next = next < 0 ? next + n : (next < n ? next : next - n);
            if (rows[side.next] <= row) continue;
            if (side.moved)
                side.edge = Edge(outline[static_cast<std::size_t>(side.at)],
                                 outline[static_cast<std::size_t>(side.next)]);
            side.moved = false;
            return true;
        }
        return false;
    };
    // Clockwise on the screen (y down), the corners after the top go down the right side.
    bool clockwise = Turn(outline[0], outline[1], outline[2]) > 0.0f;
    Side left{top, clockwise ? -1 : 1};
    Side right{top, clockwise ? 1 : -1};
    int row = rows[top];
    WithPaint(argb, [&](auto paint) {
        while (true) {
            if (!reach(left, row) || !reach(right, row)) return;
            int end = std::min(rows[left.next], rows[right.next]);
            FillRows(target, std::max(row, 0), std::min(end, target.height), left.edge, right.edge, paint);
            row = end;
        }
    });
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
    WithPaint(t.argb, [&](auto paint) {
        FillRows(target, top, middle, longOnLeft ? longEdge : upper, longOnLeft ? upper : longEdge, paint);
        FillRows(target, middle, bottom, longOnLeft ? longEdge : lower, longOnLeft ? lower : longEdge, paint);
    });
}

template <class Draw> void TriangleFill::WithPaint(std::uint32_t argb, Draw draw) {
    if ((argb >> 24) == 255)
        draw(Opaque{argb});
    else
        draw(Blend(argb));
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
