#pragma once

#include "engine/render/Renderer.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace testing_render {

// Keeps what was drawn in the last frame, so tests can look at it.
class RecordingRenderer final : public engine::Renderer {
public:
    engine::Vector2 size{800.0f, 600.0f};
    std::vector<std::string> calls;
    std::vector<engine::Vertex> vertices;
    std::vector<int> indices;
    std::vector<engine::SpriteQuad> sprites;
    // Per sprite: how many indices were drawn before it.
    std::vector<std::size_t> spritesAfter;

    engine::Vector2 ScreenSize() const override { return size; }
    bool IsHeadless() const override { return false; }
    void BeginFrame(engine::Color) override {
        calls = {"begin"};
        vertices.clear();
        indices.clear();
        sprites.clear();
        spritesAfter.clear();
    }
    void DrawTriangles(const std::vector<engine::Vertex>& v) override {
        calls.push_back("triangles");
        vertices.insert(vertices.end(), v.begin(), v.end());
    }
    // Each batch of the frame after the last, its indices moved past the vertices kept so far.
    void DrawIndexedTriangles(const std::vector<engine::Vertex>& v, std::span<const int> i) override {
        calls.push_back("indexed");
        const int base = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), v.begin(), v.end());
        for (int index : i)
            indices.push_back(base + index);
    }
    void DrawSprites(const engine::SpriteAtlas&, std::span<const engine::SpriteQuad> s) override {
        calls.push_back("sprites");
        for (const engine::SpriteQuad& quad : s) {
            sprites.push_back(quad);
            spritesAfter.push_back(indices.size());
        }
    }
    void DrawPolygon(const std::vector<engine::Vector2>&, engine::Color) override {
        calls.push_back("polygon");
    }
    void DrawCircle(engine::Vector2, float, engine::Color) override { calls.push_back("circle"); }
    void DrawRect(const engine::Rect&, engine::Color) override { calls.push_back("rect"); }
    void DrawLine(engine::Vector2, engine::Vector2, float, engine::Color) override {
        calls.push_back("line");
    }
    void DrawText(const std::string& text, const engine::Rect&, const engine::TextStyle&) override {
        calls.push_back("text:" + text);
    }
    engine::Vector2 MeasureText(const std::string& text, float s) override {
        return {static_cast<float>(text.size()) * s * 0.5f, s};
    }
    void EndFrame() override { calls.push_back("end"); }

    // With keepsWorld, it keeps the world like a window: the world passes of the run, "drawn" or
    // "kept" with the pixels asked to be drawn again, and whether the last one was kept.
    bool keepsWorld = false;
    std::vector<std::string> worldPasses;
    bool lastKept = false;
    void BeginWorld(float) override {
        worldPasses.push_back("drawn");
        lastKept = false;
    }
    bool KeepsWorld(float) const override { return keepsWorld; }
    std::optional<engine::Rect> BeginKeptWorld(float, const engine::Rect& changed) override {
        if (!keepsWorld) return std::nullopt;
        const engine::Rect redrawn = lastKept ? changed : engine::Rect{0, 0, size.x, size.y};
        worldPasses.push_back(redrawn.w * redrawn.h == size.x * size.y ? "kept whole"
                              : redrawn.w * redrawn.h == 0             ? "kept as it was"
                                                                       : "kept, part drawn");
        lastKept = true;
        return redrawn;
    }
    bool SaveScreenshot(const std::filesystem::path&) override { return false; }
};

} // namespace testing_render
