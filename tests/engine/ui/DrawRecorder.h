/*
 * Stands in for a real renderer in tests: drawing calls are appended to one public list instead of
 * reaching a screen, and tests inspect that list afterwards. BeginFrame empties the list and
 * EndFrame leaves it alone, so a frame's calls can still be read once it has ended.
 */
#pragma once

#include "engine/render/Renderer.h"

#include <string>
#include <vector>

namespace testing_ui {

// A renderer that remembers what it was asked to draw, in order.
class DrawRecorder : public engine::Renderer {
public:
    // One flat record serves all kinds, and fields a kind has no use for stay empty or zero. The
    // drawing methods fill it by position, so a change in field order must be carried into every
    // one of them.
    struct Call {
        enum class Kind { Triangles, Polygon, Circle, Rect, Line, Text } kind;
        engine::Color color;
        engine::Rect rect;                   // rect and text box
        std::vector<engine::Vector2> points; // polygon points, triangle corners, circle centre
        float size = 0;                      // text size, circle radius, line width
        std::string text;
    };

    explicit DrawRecorder(engine::Vector2 size = {1280, 720}) : size_(size) {}

    engine::Vector2 ScreenSize() const override { return size_; }
    // Changes what later ScreenSize calls report; calls already recorded keep their coordinates.
    void SetScreenSize(engine::Vector2 size) { size_ = size; }
    bool IsHeadless() const override { return true; }
    void BeginFrame(engine::Color) override { calls.clear(); }
    void DrawTriangles(const std::vector<engine::Vertex>& vertices) override {
        // Only the first vertex's colour is kept, so a gradient cannot be seen in the record. The
        // check for an empty list avoids reading a vertex that is not there.
        Call c{Call::Kind::Triangles, vertices.empty() ? engine::Color{} : vertices[0].color, {}, {}, 0, {}};
        for (const auto& v : vertices)
            c.points.push_back(v.position);
        calls.push_back(c);
    }
    void DrawPolygon(const std::vector<engine::Vector2>& points, engine::Color color) override {
        calls.push_back({Call::Kind::Polygon, color, {}, points, 0, {}});
    }
    void DrawCircle(engine::Vector2 centre, float radius, engine::Color color) override {
        calls.push_back({Call::Kind::Circle, color, {}, {centre}, radius, {}});
    }
    void DrawRect(const engine::Rect& rect, engine::Color color) override {
        calls.push_back({Call::Kind::Rect, color, rect, {}, 0, {}});
    }
    void DrawLine(engine::Vector2 from, engine::Vector2 to, float width, engine::Color color) override {
        calls.push_back({Call::Kind::Line, color, {}, {from, to}, width, {}});
    }
    void DrawText(const std::string& richText, const engine::Rect& box,
                  const engine::TextStyle& style) override {
        // The text is stored with its markup, and of the style just colour and size are kept.
        calls.push_back({Call::Kind::Text, style.color, box, {}, style.size, richText});
    }
    // Ten pixels a byte at size 20, in proportion otherwise.
    engine::Vector2 MeasureText(const std::string& plainText, float size) override {
        // Three bytes at size 30 measure 45 by 30. The height is one line's whatever the text
        // holds, and a character of two bytes counts twice.
        return {static_cast<float>(plainText.size()) * size / 2, size};
    }
    void EndFrame() override {}
    // Writes nothing and reports failure, as there is no picture to save.
    bool SaveScreenshot(const std::filesystem::path&) override { return false; }

    std::vector<Call> calls;

private:
    engine::Vector2 size_;
};

} // namespace testing_ui
