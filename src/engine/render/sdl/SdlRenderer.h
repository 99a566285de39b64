#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/TriangleFill.h"
#include "engine/render/sdl/SdlHandles.h"
#include "engine/render/sdl/SdlTextCache.h"

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {

// Renderer on SDL2: shapes gather into one geometry batch until text (or the frame's end) needs
// them drawn; text comes from the text cache. On a graphics driver a batch goes to SDL in few
// draws: large opaque stretches without blending, the rest blended (a change of blending between
// draws costs more than blending a small shape). On SDL's own software rasteriser it goes in runs
// of opaque and of see-through triangles: opaque ones are written without blending, see-through
// ones blended through a white texel (untextured, each triangle would be blended through a
// scratch surface of its own). A window that keeps its
// last frame (for a screenshot) draws into a texture that is then shown; otherwise it draws
// straight into the window. Off screen it is drawn into a memory surface: flat-coloured
// triangles are filled straight into its pixels (SDL's software rasteriser takes each triangle
// as a draw of its own), the rest by SDL. Sprites go in one textured draw per run of one atlas
// page (SdlSprites.cpp), and off screen straight into the pixels too. In a window a kept world is
// drawn at full size into a texture of its own, again only where it changed, then copied over the
// frame.
class SdlRenderer final : public Renderer {
public:
    // Null, with the reason, when SDL cannot make the renderer.
    static std::unique_ptr<SdlRenderer> ForWindow(SDL_Window* window, bool vsync, bool keepLastFrame,
                                                  const std::filesystem::path& fontFile, std::string& reason);
    static std::unique_ptr<SdlRenderer> Offscreen(int width, int height,
                                                  const std::filesystem::path& fontFile, std::string& reason);
    ~SdlRenderer() override = default;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    Vector2 ScreenSize() const override;
    bool IsHeadless() const override { return false; }
    void BeginFrame(Color clearColor) override;
    void DrawTriangles(const std::vector<Vertex>& vertices) override;
    void DrawIndexedTriangles(const std::vector<Vertex>& vertices, std::span<const int> indices) override;
    void DrawSprites(const SpriteAtlas& atlas, std::span<const SpriteQuad> sprites) override;
    void DrawPolygon(const std::vector<Vector2>& points, Color color) override;
    void DrawCircle(Vector2 centre, float radius, Color color) override;
    void DrawRect(const Rect& rect, Color color) override;
    void DrawLine(Vector2 from, Vector2 to, float width, Color color) override;
    void DrawText(const std::string& richText, const Rect& box, const TextStyle& style) override;
    Vector2 MeasureText(const std::string& plainText, float size) override;
    void EndFrame() override;
    void BeginWorld(float renderScale) override;
    void EndWorld(bool postProcessing) override;
    std::optional<Rect> BeginKeptWorld(float renderScale, const Rect& changed) override;
    bool KeepsWorld(float renderScale) const override { return !surface_ && DrawnAtFullSize(renderScale); }
    void Present() override;
    bool SaveScreenshot(const std::filesystem::path& file) override;

    // SDL's name for the back-end in use ("opengl", "software", ...).
    std::string BackendName() const;
    // The processor fills the pixels (SDL's own rasteriser, or a graphics driver without a
    // graphics card behind it): the world is then drawn at full size whatever the render scale,
    // as stretching a smaller picture back costs more than the pixels it saves.
    bool FilledBySoftware() const { return filledBySoftware_; }
    std::size_t CachedTexts() const { return text_.Count(); }

private:
    SdlRenderer(SdlPtr<SDL_Surface> surface, SdlPtr<SDL_Renderer> renderer,
                const std::filesystem::path& fontFile);

    // On a graphics driver, copies of one text texture in a row go in one draw: a change of
    // texture or see-through between draws costs it more than the copies themselves.
    void CopyText(SDL_Texture* texture, const SDL_Rect& at, Uint8 alpha);
    void DrawQueuedText();
    int AddVertex(Vector2 position, Color color);
    void AddQuad(Vector2 a, Vector2 b, Vector2 c, Vector2 d, Color color);
    void Flush();
    bool Flat(std::size_t triangle) const;
    void DrawThroughSdl(std::size_t first, std::size_t end);
    void FillRun(std::size_t first, std::size_t end);
    void DrawRun(std::size_t first, std::size_t count, bool opaque);
    bool Opaque(std::size_t triangle) const;
    float Area(std::size_t first, std::size_t end) const; // in pixels
    void DrawMerged(std::size_t end);
    bool PrepareFrameTexture();
    void WarmUp();
    void WarmUpDrawing();
    // The world pass (SdlWorldPass.cpp): a smaller target, stretched back, then graded.
    bool PrepareWorldTexture(int width, int height);
    bool PrepareTarget(SdlPtr<SDL_Texture>& texture, int width, int height, SDL_ScaleMode scaling);
    void StretchWorld(int width, int height);
    void PostProcess();
    bool DrawnAtFullSize(float renderScale) const;
    void SetFrameTarget();
    SDL_Surface* ReadFrame();
    // The sprites (SdlSprites.cpp): a texture per atlas page, brought up to date when drawn.
    SDL_Texture* PageTexture(const SpriteAtlas& atlas, int page);
    void DrawSpriteRun(SDL_Texture* texture, std::span<const SpriteQuad> sprites);

    // Declared in the order they depend on each other: they go in reverse.
    SdlPtr<SDL_Surface> surface_; // off screen only
    SdlPtr<SDL_Renderer> renderer_;
    SdlPtr<SDL_Texture> frameTexture_; // in a window only
    SdlPtr<SDL_Texture> white_;        // one texel, for blended triangles
    SdlPtr<SDL_Texture> worldTexture_; // in a window, while the world is drawn below full scale
    SdlPtr<SDL_Texture> keptWorld_;    // in a window, the last world kept (before post-processing)
    bool keepingWorld_ = false;        // the world now drawn goes into keptWorld_
    bool worldKept_ = false;           // keptWorld_ holds the last world drawn
    float worldScale_ = 1.0f;          // what positions are multiplied by while drawing
    bool keepLastFrame_ = false;       // in a window: draw into frameTexture_
    bool filledBySoftware_ = false;
    bool mergeRuns_ = false;   // on a graphics driver, see DrawMerged
    void* glFinish_ = nullptr; // on a software GL driver, see EndFrame
    SDL_Color clear_{0, 0, 0, 255};
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    bool frameDrawn_ = false;
    SdlTextCache text_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<SDL_Vertex> sdlVertices_;
    std::vector<FlatTriangle> flat_; // off screen only
    SDL_Texture* queuedText_ = nullptr;
    std::vector<SDL_Vertex> textVertices_;
    std::vector<int> textIndices_;
    struct AtlasPage {
        SdlPtr<SDL_Texture> texture;
        std::uint64_t stamp = 0; // the atlas's changes copied so far
    };
    std::uint64_t atlasId_ = 0; // the atlas the pages are of
    std::vector<AtlasPage> atlasPages_;
    std::vector<SDL_Vertex> spriteVertices_;
    std::vector<int> spriteIndices_;
    std::vector<SpriteQuad> scaledSprites_; // off screen
};

} // namespace engine
