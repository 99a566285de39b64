#pragma once

#include "engine/math/Vector2.h"
#include "engine/render/Color.h"

#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Screen-space rectangle in pixels, origin top left, y down.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
};

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

struct TextStyle {
    float size = 24.0f; // pixel height
    Color color = Color::white();
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
    bool wrap = false;
    bool bold = false;
};

struct Vertex {
    Vector2 position;
    Color color;
};

class SpriteAtlas;

// Pixels of an atlas page drawn over a quad: the picture's top-left, top-right, bottom-right and
// bottom-left corners land on the corners, in screen pixels. Drawn as two triangles, and off
// screen as the parallelogram on its first, second and last corners (what the world's flat
// shapes give).
struct SpriteQuad {
    std::array<Vector2, 4> corners;
    int page = 0;
    int x = 0, y = 0, width = 0, height = 0; // pixels on the page
};

// Draws one frame in screen pixels. The SDL back-end shows it in the window; the headless one
// draws nothing but keeps a screen size so layout works the same.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual Vector2 ScreenSize() const = 0;
    virtual bool IsHeadless() const = 0;

    virtual void BeginFrame(Color clearColor) = 0;
    // A triangle list, three vertices each; shapes of one layer are batched through this.
    virtual void DrawTriangles(const std::vector<Vertex>& vertices) = 0;
    // Triangles as index triples into the vertices; the world's shapes arrive this way. By
    // default spelled out into DrawTriangles.
    virtual void DrawIndexedTriangles(const std::vector<Vertex>& vertices, std::span<const int> indices);
    // Pictures of the atlas over what was drawn before them, in order, see-through where the
    // pictures are. A renderer that shows nothing leaves them out.
    virtual void DrawSprites(const SpriteAtlas& /*atlas*/, std::span<const SpriteQuad> /*sprites*/) {}
    virtual void DrawPolygon(const std::vector<Vector2>& convexPoints, Color color) = 0;
    virtual void DrawCircle(Vector2 centre, float radius, Color color) = 0;
    virtual void DrawRect(const Rect& rect, Color color) = 0;
    virtual void DrawLine(Vector2 from, Vector2 to, float width, Color color) = 0;
    // Rich text (colour tags allowed) laid out in the box.
    virtual void DrawText(const std::string& richText, const Rect& box, const TextStyle& style) = 0;
    // Width of the text on one line and the height of a line, in pixels.
    virtual Vector2 MeasureText(const std::string& plainText, float size) = 0;
    virtual void EndFrame() = 0;
    // The world's shapes between these two are drawn at the render scale (a fraction of the
    // screen's pixels) and stretched over the screen, then, with post-processing, graded and
    // vignetted; what follows (the interface) is drawn at full size. A renderer that draws
    // nothing ignores both.
    virtual void BeginWorld(float /*renderScale*/) {}
    virtual void EndWorld(bool /*postProcessing*/) {}
    // A world pass into a picture the renderer keeps, for frames that draw much the same world
    // again (a level standing still under a menu): only the pixels inside `changed` are drawn
    // anew, the rest stays as the last kept world left it, and EndWorld shows the picture. Gives
    // the pixels the world's shapes must be drawn into (the whole screen when the last frame's
    // world was not kept), or nothing when the renderer keeps no picture: BeginWorld then.
    virtual std::optional<Rect> BeginKeptWorld(float /*renderScale*/, const Rect& /*changed*/) {
        return std::nullopt;
    }
    // Shows the finished frame: the swap, which may wait for the screen.
    virtual void Present() {}

    // The last finished frame as a PNG; false when there is nothing to save.
    virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;
};

} // namespace engine
