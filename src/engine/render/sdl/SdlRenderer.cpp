#include "engine/render/sdl/SdlRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/Geometry.h"
#include "engine/render/RichText.h"
#include "engine/render/TextLayout.h"

#include <SDL_image.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <string_view>

namespace engine {

namespace {

Uint8 Channel(float value) {
    return static_cast<Uint8>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

SDL_Color ToSdl(Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

// Calls draw(first, next, kind) for each stretch of triangles [first, next) of one kind.
template <class Kind, class Draw> void ForEachRun(std::size_t first, std::size_t end, Kind kind, Draw draw) {
    while (first < end) {
        bool runKind = kind(first);
        std::size_t next = first + 3;
        while (next < end && kind(next) == runKind)
            next += 3;
        draw(first, next, runKind);
        first = next;
    }
}

// SDL's own rasteriser, or a GL driver that names itself a software one (Mesa's llvmpipe,
// softpipe and swrast; the generic software rasteriser of other systems).
bool SoftwareFills(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) return true;
    if (!SDL_GL_GetCurrentContext()) return false;
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    auto getString = std::bit_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
    if (!name) return false;
    const std::string_view driver(reinterpret_cast<const char*>(name));
    constexpr std::array<std::string_view, 4> software{"llvmpipe", "softpipe", "swrast",
                                                       "Software Rasterizer"};
    return std::any_of(software.begin(), software.end(),
                       [&](std::string_view s) { return driver.find(s) != std::string_view::npos; });
}

} // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SDL_Window* window, bool vsync, bool keepLastFrame,
                                                    const std::filesystem::path& fontFile,
                                                    std::string& reason) {
    Uint32 flags = SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SdlPtr<SDL_Renderer> renderer(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | flags));
    if (!renderer) renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | flags));
    if (!renderer) {
        reason = std::string("cannot make a renderer: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> made(new SdlRenderer(nullptr, std::move(renderer), fontFile));
    made->keepLastFrame_ = keepLastFrame;
    made->filledBySoftware_ = SoftwareFills(made->renderer_.get());
    if (made->filledBySoftware_ && SDL_GL_GetCurrentContext())
        made->glFinish_ = SDL_GL_GetProcAddress("glFinish");
    made->mergeRuns_ = made->BackendName() != "software";
    made->WarmUp();
    return made;
}

// A graphics driver that builds its drawing code on first use (a software one does) would stall
// the frame that first draws a kind of thing into a kind of target: a faded text, a see-through
// panel, a picture of the atlas, the world kept under a menu and copied back. Each kind is drawn
// once, unseen, into the frame and into a texture like the kept world's, before play begins.
void SdlRenderer::WarmUp() {
    BeginFrame(Color::black());
    SdlPtr<SDL_Texture> target(
        SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 8, 8));
    if (target && SDL_SetRenderTarget(renderer_.get(), target.get()) == 0) {
        WarmUpDrawing();
        SetFrameTarget();
    }
    WarmUpDrawing();
    EndFrame();
}

// Shapes opaque and see-through (a large opaque one goes unblended), a text, the grade and
// vignette, and a texture copied each way the frame copies one. Such a driver builds its code
// again for each blending and smoothing, and for sides of a power of two or not (2 and 3 here).
void SdlRenderer::WarmUpDrawing() {
    const Color seeThrough = Color::white().WithAlpha(0.5f);
    DrawRect({0, 0, 256, 256}, Color::white());
    for (Color c : {Color::white(), seeThrough}) {
        DrawRect({0, 0, 8, 8}, c);
        DrawCircle({16, 16}, 4, c);
        DrawText("0", {0, 0, 64, 32}, TextStyle{.size = 12.0f, .color = c});
    }
    PostProcess();
    struct Copy {
        int width, height;
        SDL_BlendMode blend;
        SDL_ScaleMode scale;
    };
    const SDL_ScaleMode pages = filledBySoftware_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    const Copy copies[] = {
        // texts of any size, and the kept frame shown
        {2, 2, SDL_BLENDMODE_BLEND, SDL_ScaleModeNearest},
        {2, 3, SDL_BLENDMODE_BLEND, SDL_ScaleModeNearest},
        {3, 2, SDL_BLENDMODE_BLEND, SDL_ScaleModeNearest},
        {3, 3, SDL_BLENDMODE_BLEND, SDL_ScaleModeNearest},
        {2, 2, SDL_BLENDMODE_BLEND, pages},               // an atlas page
        {3, 3, SDL_BLENDMODE_NONE, SDL_ScaleModeNearest}, // the kept world
        {3, 3, SDL_BLENDMODE_BLEND, SDL_ScaleModeLinear}, // the smaller world stretched back
    };
    const SDL_Rect at{0, 0, 8, 8};
    for (const Copy& copy : copies) {
        SdlPtr<SDL_Texture> texture(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                                      SDL_TEXTUREACCESS_STATIC, copy.width, copy.height));
        if (!texture) continue;
        SDL_SetTextureBlendMode(texture.get(), copy.blend);
        SDL_SetTextureScaleMode(texture.get(), copy.scale);
        SDL_RenderCopy(renderer_.get(), texture.get(), nullptr, &at);
        SDL_RenderFlush(renderer_.get());
    }
}

std::unique_ptr<SdlRenderer>
SdlRenderer::Offscreen(int width, int height, const std::filesystem::path& fontFile, std::string& reason) {
    SdlPtr<SDL_Surface> surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    SdlPtr<SDL_Renderer> renderer(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr);
    if (!renderer) {
        reason = std::string("cannot draw off screen: ") + SDL_GetError();
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(surface), std::move(renderer), fontFile));
}

SdlRenderer::SdlRenderer(SdlPtr<SDL_Surface> surface, SdlPtr<SDL_Renderer> renderer,
                         const std::filesystem::path& fontFile)
    : surface_(std::move(surface)), renderer_(std::move(renderer)), text_(renderer_.get(), fontFile) {
    white_.reset(
        SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1));
    const Uint32 texel = 0xFFFFFFFFu;
    if (white_) SDL_UpdateTexture(white_.get(), nullptr, &texel, sizeof texel);
    SDL_SetTextureBlendMode(white_.get(), SDL_BLENDMODE_BLEND);
}

std::string SdlRenderer::BackendName() const {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_.get(), &info);
    return info.name ? info.name : "";
}

Vector2 SdlRenderer::ScreenSize() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// In a window that keeps its last frame: a target texture the size of the window's pixels, made
// again after a resize.
bool SdlRenderer::PrepareFrameTexture() {
    if (surface_) return true;
    if (!keepLastFrame_) return false;
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    if (!frameTexture_ || w != frameWidth_ || h != frameHeight_) {
        SDL_SetRenderTarget(renderer_.get(), nullptr);
        frameTexture_.reset(
            SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
        frameWidth_ = w;
        frameHeight_ = h;
        frameDrawn_ = false;
    }
    return frameTexture_ && SDL_SetRenderTarget(renderer_.get(), frameTexture_.get()) == 0;
}

void SdlRenderer::BeginFrame(Color clearColor) {
    // Without a target texture the frame goes straight to the window (no screenshot then).
    PrepareFrameTexture();
    SDL_Color c = ToSdl(clearColor);
    clear_ = c;
    SDL_SetRenderDrawColor(renderer_.get(), c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_.get());
    vertices_.clear();
    indices_.clear();
}

int SdlRenderer::AddVertex(Vector2 position, Color color) {
    vertices_.push_back({position, color});
    return static_cast<int>(vertices_.size()) - 1;
}

void SdlRenderer::AddQuad(Vector2 a, Vector2 b, Vector2 c, Vector2 d, Color color) {
    int i = AddVertex(a, color);
    AddVertex(b, color);
    AddVertex(c, color);
    AddVertex(d, color);
    indices_.insert(indices_.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
}

void SdlRenderer::DrawTriangles(const std::vector<Vertex>& vertices) {
    int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (int i = 0; i < static_cast<int>(vertices.size() / 3 * 3); ++i)
        indices_.push_back(base + i);
}

// Only the vertices the triangles use: the world's batch comes in stretches between sprites.
void SdlRenderer::DrawIndexedTriangles(const std::vector<Vertex>& vertices, std::span<const int> indices) {
    if (indices.empty()) return;
    const auto [lowest, highest] = std::minmax_element(indices.begin(), indices.end());
    const int base = static_cast<int>(vertices_.size()) - *lowest;
    vertices_.insert(vertices_.end(), vertices.begin() + *lowest, vertices.begin() + *highest + 1);
    for (int i : indices)
        indices_.push_back(base + i);
}

void SdlRenderer::DrawPolygon(const std::vector<Vector2>& points, Color color) {
    int base = static_cast<int>(vertices_.size());
    for (Vector2 p : points)
        AddVertex(p, color);
    Geometry::Triangulate(points, base, indices_);
}

void SdlRenderer::DrawCircle(Vector2 centre, float radius, Color color) {
    const std::vector<Vector2>& ring = Geometry::UnitCircle(Geometry::SegmentsForRadius(radius));
    int first = static_cast<int>(vertices_.size());
    for (Vector2 p : ring)
        AddVertex(centre + p * radius, color);
    Geometry::FanIndices(static_cast<int>(ring.size()), first, indices_);
}

void SdlRenderer::DrawRect(const Rect& r, Color color) {
    AddQuad({r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}, color);
}

void SdlRenderer::DrawLine(Vector2 from, Vector2 to, float width, Color color) {
    Vector2 side = Vector2::Perpendicular((to - from).normalized()) * (width * 0.5f);
    AddQuad(from + side, to + side, to - side, from - side, color);
}

// Everything queued, in the order it was asked for: text before shapes, as shapes after a text
// end its queue.
void SdlRenderer::Flush() {
    DrawQueuedText();
    if (indices_.empty()) return;
    sdlVertices_.resize(vertices_.size());
    for (std::size_t i = 0; i < vertices_.size(); ++i)
        sdlVertices_[i] = {{vertices_[i].position.x * worldScale_, vertices_[i].position.y * worldScale_},
                           ToSdl(vertices_[i].color),
                           {0, 0}};
    const std::size_t end = indices_.size() / 3 * 3;
    if (surface_)
        ForEachRun(
            0, end, [&](std::size_t t) { return Flat(t); },
            [&](std::size_t first, std::size_t next, bool flat) {
                if (flat)
                    FillRun(first, next);
                else
                    DrawThroughSdl(first, next);
            });
    else if (mergeRuns_)
        DrawMerged(end);
    else
        DrawThroughSdl(0, end);
    vertices_.clear();
    indices_.clear();
}

bool SdlRenderer::Flat(std::size_t t) const {
    auto same = [](SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    SDL_Color c = sdlVertices_[indices_[t]].color;
    return same(c, sdlVertices_[indices_[t + 1]].color) && same(c, sdlVertices_[indices_[t + 2]].color);
}

bool SdlRenderer::Opaque(std::size_t t) const {
    return sdlVertices_[indices_[t]].color.a == 255 && sdlVertices_[indices_[t + 1]].color.a == 255 &&
           sdlVertices_[indices_[t + 2]].color.a == 255;
}

float SdlRenderer::Area(std::size_t first, std::size_t end) const {
    float twice = 0.0f;
    for (std::size_t t = first; t < end; t += 3) {
        SDL_FPoint a = sdlVertices_[indices_[t]].position;
        SDL_FPoint b = sdlVertices_[indices_[t + 1]].position;
        SDL_FPoint c = sdlVertices_[indices_[t + 2]].position;
        twice += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
    }
    return twice * 0.5f;
}

void SdlRenderer::DrawThroughSdl(std::size_t first, std::size_t end) {
    ForEachRun(
        first, end, [&](std::size_t t) { return Opaque(t); },
        [&](std::size_t from, std::size_t next, bool runOpaque) { DrawRun(from, next - from, runOpaque); });
}

// Opaque stretches that cover much of the screen (the ground) are written without blending,
// which would read each of their pixels back; the rest goes in blended draws, small opaque
// shapes between see-through ones included, as each change of blending costs a graphics
// driver more than blending a small shape.
void SdlRenderer::DrawMerged(std::size_t end) {
    constexpr float unblendedArea = 128.0f * 128.0f; // pixels
    std::size_t blendedFrom = 0;
    ForEachRun(
        0, end, [&](std::size_t t) { return Opaque(t); },
        [&](std::size_t from, std::size_t next, bool runOpaque) {
            if (!runOpaque || Area(from, next) < unblendedArea) return;
            if (blendedFrom < from) DrawRun(blendedFrom, from - blendedFrom, false);
            DrawRun(from, next - from, true);
            blendedFrom = next;
        });
    if (blendedFrom < end) DrawRun(blendedFrom, end - blendedFrom, false);
}

// Straight into the memory surface (0xAARRGGBB, as Offscreen makes it), once SDL has drawn what
// came before.
void SdlRenderer::FillRun(std::size_t first, std::size_t end) {
    flat_.clear();
    auto at = [&](std::size_t i) {
        SDL_FPoint p = sdlVertices_[indices_[i]].position;
        return Vector2{p.x, p.y};
    };
    for (std::size_t t = first; t < end; t += 3) {
        SDL_Color c = sdlVertices_[indices_[t]].color;
        std::uint32_t argb = (Uint32{c.a} << 24) | (Uint32{c.r} << 16) | (Uint32{c.g} << 8) | c.b;
        flat_.push_back({at(t), at(t + 1), at(t + 2), argb});
    }
    SDL_RenderFlush(renderer_.get());
    if (SDL_LockSurface(surface_.get()) != 0) return;
    TriangleFill::Fill({static_cast<std::uint32_t*>(surface_->pixels), surface_->w, surface_->h,
                        surface_->pitch / static_cast<int>(sizeof(std::uint32_t))},
                       flat_);
    SDL_UnlockSurface(surface_.get());
}

void SdlRenderer::DrawRun(std::size_t first, std::size_t count, bool opaque) {
    SDL_SetRenderDrawBlendMode(renderer_.get(), opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // A graphics driver blends untextured triangles as well as textured ones.
    SDL_Texture* texture = opaque || mergeRuns_ ? nullptr : white_.get();
    SDL_RenderGeometry(renderer_.get(), texture, sdlVertices_.data(), static_cast<int>(sdlVertices_.size()),
                       indices_.data() + first, static_cast<int>(count));
}

void SdlRenderer::DrawText(const std::string& richText, const Rect& box, const TextStyle& style) {
    if (!indices_.empty()) Flush();
    auto measure = [&](const std::string& text, float size) { return text_.Measure(text, size, style.bold); };
    TextBlock block = TextLayout::Lay(RichText::Parse(richText, style.color), box, style, measure);
    for (const PlacedRun& run : block.runs) {
        SDL_Color c = ToSdl(run.color);
        const SdlTextCache::Texture* texture = text_.Get(run.text, style.size, style.bold, c);
        if (!texture) continue;
        SDL_Rect at{static_cast<int>(std::lround(run.position.x)),
                    static_cast<int>(std::lround(run.position.y)), texture->width, texture->height};
        CopyText(texture->texture.get(), at, c.a);
    }
}

void SdlRenderer::CopyText(SDL_Texture* texture, const SDL_Rect& at, Uint8 alpha) {
    if (!mergeRuns_) {
        SDL_SetTextureAlphaMod(texture, alpha);
        SDL_RenderCopy(renderer_.get(), texture, nullptr, &at);
        return;
    }
    if (texture != queuedText_) DrawQueuedText();
    queuedText_ = texture;
    const auto first = static_cast<int>(textVertices_.size());
    const float left = static_cast<float>(at.x), top = static_cast<float>(at.y);
    const float right = left + static_cast<float>(at.w), bottom = top + static_cast<float>(at.h);
    const SDL_Color tint{255, 255, 255, alpha};
    textVertices_.insert(textVertices_.end(), {{{left, top}, tint, {0.0f, 0.0f}},
                                               {{right, top}, tint, {1.0f, 0.0f}},
                                               {{right, bottom}, tint, {1.0f, 1.0f}},
                                               {{left, bottom}, tint, {0.0f, 1.0f}}});
    textIndices_.insert(textIndices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void SdlRenderer::DrawQueuedText() {
    if (textIndices_.empty()) return;
    // The see-through of each copy is in its corners' colour.
    SDL_SetTextureAlphaMod(queuedText_, 255);
    SDL_RenderGeometry(renderer_.get(), queuedText_, textVertices_.data(),
                       static_cast<int>(textVertices_.size()), textIndices_.data(),
                       static_cast<int>(textIndices_.size()));
    queuedText_ = nullptr;
    textVertices_.clear();
    textIndices_.clear();
}

Vector2 SdlRenderer::MeasureText(const std::string& plainText, float size) {
    return text_.Measure(plainText, size, false);
}

// The queued drawing runs here, so it counts as the frame's work and not as the swap.
void SdlRenderer::EndFrame() {
    Flush();
    text_.Trim();
    frameDrawn_ = true;
    SDL_RenderFlush(renderer_.get());
    // A software GL driver fills the pixels only when the frame is finished or swapped; finishing
    // here counts that as the frame's drawing, not as the wait for the screen. (It would not draw
    // ahead of the swap anyway, so this costs nothing.)
    if (glFinish_) std::bit_cast<void(APIENTRY*)()>(glFinish_)();
}

void SdlRenderer::Present() {
    if (surface_) return;
    if (frameTexture_) {
        SDL_SetRenderTarget(renderer_.get(), nullptr);
        SDL_RenderCopy(renderer_.get(), frameTexture_.get(), nullptr, nullptr);
    }
    SDL_RenderPresent(renderer_.get());
}

// The last frame's pixels, read from the memory surface or the frame texture.
SDL_Surface* SdlRenderer::ReadFrame() {
    if (surface_) {
        SDL_RenderFlush(renderer_.get());
        return SDL_DuplicateSurface(surface_.get());
    }
    if (!frameTexture_ || SDL_SetRenderTarget(renderer_.get(), frameTexture_.get()) != 0) return nullptr;
    SDL_Surface* pixels =
        SDL_CreateRGBSurfaceWithFormat(0, frameWidth_, frameHeight_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (pixels && SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->pixels,
                                       pixels->pitch) != 0) {
        SDL_FreeSurface(pixels);
        pixels = nullptr;
    }
    SDL_SetRenderTarget(renderer_.get(), nullptr);
    return pixels;
}

bool SdlRenderer::SaveScreenshot(const std::filesystem::path& file) {
    if (!frameDrawn_) {
        Log::Warning("SdlRenderer: no frame drawn yet, no screenshot " + file.string());
        return false;
    }
    if (!surface_ && !keepLastFrame_) {
        Log::Warning("SdlRenderer: the window keeps no frame, no screenshot " + file.string());
        return false;
    }
    SdlPtr<SDL_Surface> pixels(ReadFrame());
    if (!pixels || IMG_SavePNG(pixels.get(), file.string().c_str()) != 0) {
        Log::Error("SdlRenderer: cannot save the screenshot " + file.string() + ": " + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace engine
