/*
 * A renderer whose drawing calls do nothing, while the screen size it was given can be read back
 * and replaced at will. IsHeadless answers true, on which the render system skips the world pass
 * but still begins the frame, runs the overlays and ends it, so overlay code can measure and lay
 * out as usual.
 */
#pragma once

#include "engine/render/Renderer.h"

namespace engine {

// Draws nothing; keeps a screen size and measures text roughly, so layout and hit-testing work
// the same with no window.
class HeadlessRenderer final : public Renderer {
public:
    explicit HeadlessRenderer(Vector2 screenSize = {1280.0f, 720.0f}) : screenSize_(screenSize) {}

    void SetScreenSize(Vector2 size) { screenSize_ = size; }

    Vector2 ScreenSize() const override { return screenSize_; }
    bool IsHeadless() const override { return true; }
    void BeginFrame(Color) override {}
    void DrawTriangles(const std::vector<Vertex>&) override {}
    void DrawIndexedTriangles(const std::vector<Vertex>&, std::span<const int>) override {}
    void DrawPolygon(const std::vector<Vector2>&, Color) override {}
    void DrawCircle(Vector2, float, Color) override {}
    void DrawRect(const Rect&, Color) override {}
    void DrawLine(Vector2, Vector2, float, Color) override {}
    void DrawText(const std::string&, const Rect&, const TextStyle&) override {}
    Vector2 MeasureText(const std::string& plainText, float size) override;
    void EndFrame() override {}
    // There is no picture to write, so the call reports failure and leaves the path alone.
    bool SaveScreenshot(const std::filesystem::path&) override { return false; }

private:
    Vector2 screenSize_;
};

} // namespace engine
