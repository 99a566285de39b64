// The world pass of the SDL renderer: the render scale and the post-processing.
#include "engine/render/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine {

namespace {

// A warm, dusty grade multiplied over the world.
constexpr SDL_Color kGrade{255, 236, 212, 255};
// The vignette is clear inside this share of the way to the screen's edge and darkest past it.
constexpr float kVignetteClear = 0.55f;
constexpr float kVignetteReach = 1.45f; // beyond the corners (the half diagonal is about 1.41)
constexpr Color kVignetteEdge{0.0f, 0.0f, 0.0f, 0.6f};
constexpr int kVignetteSegments = 48;

int Scaled(int pixels, float scale) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(pixels) * scale)));
}

} // namespace

bool SdlRenderer::DrawnAtFullSize(float renderScale) const {
    return !(renderScale < 1.0f) || renderScale <= 0.0f || filledBySoftware_;
}

void SdlRenderer::BeginWorld(float renderScale) {
    Flush();
    worldScale_ = 1.0f;
    worldKept_ = false;
    if (DrawnAtFullSize(renderScale)) return;
    const Vector2 size = ScreenSize();
    const int width = Scaled(static_cast<int>(size.x), renderScale);
    const int height = Scaled(static_cast<int>(size.y), renderScale);
    // Without a smaller target the world is drawn at full size.
    if (!surface_ && !PrepareWorldTexture(width, height)) return;
    worldScale_ = renderScale;
}

// Only a world drawn at full size is kept, so that it looks the same kept or not. The changed
// pixels are cleared and drawn again; the shapes outside them are cut away.
std::optional<Rect> SdlRenderer::BeginKeptWorld(float renderScale, const Rect& changed) {
    if (surface_ || !DrawnAtFullSize(renderScale)) return std::nullopt;
    Flush();
    worldScale_ = 1.0f;
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    int w = 0;
    int h = 0;
    const bool whole = !worldKept_ || SDL_QueryTexture(keptWorld_.get(), nullptr, nullptr, &w, &h) != 0 ||
                       w != width || h != height;
    worldKept_ = false;
    if (whole && !PrepareTarget(keptWorld_, width, height, SDL_ScaleModeNearest)) return std::nullopt;
    if (!whole && SDL_SetRenderTarget(renderer_.get(), keptWorld_.get()) != 0) return std::nullopt;
    // Copied pixel for pixel over the frame, whose clear colour it already holds.
    SDL_SetTextureBlendMode(keptWorld_.get(), SDL_BLENDMODE_NONE);
    keepingWorld_ = true;
    if (whole) return Rect{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
    const SDL_Rect redrawn{static_cast<int>(changed.x), static_cast<int>(changed.y),
                           static_cast<int>(changed.w), static_cast<int>(changed.h)};
    if (redrawn.w <= 0 || redrawn.h <= 0) return Rect{};
    SDL_RenderSetClipRect(renderer_.get(), &redrawn);
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_.get(), clear_.r, clear_.g, clear_.b, clear_.a);
    SDL_RenderFillRect(renderer_.get(), &redrawn);
    return changed;
}

void SdlRenderer::EndWorld(bool postProcessing) {
    Flush();
    if (worldScale_ < 1.0f) {
        const Vector2 size = ScreenSize();
        StretchWorld(Scaled(static_cast<int>(size.x), worldScale_),
                     Scaled(static_cast<int>(size.y), worldScale_));
    }
    worldScale_ = 1.0f;
    if (keepingWorld_) {
        keepingWorld_ = false;
        SDL_RenderSetClipRect(renderer_.get(), nullptr);
        SetFrameTarget();
        worldKept_ = SDL_RenderCopy(renderer_.get(), keptWorld_.get(), nullptr, nullptr) == 0;
    }
    if (postProcessing) PostProcess();
}

void SdlRenderer::SetFrameTarget() {
    SDL_SetRenderTarget(renderer_.get(), frameTexture_.get());
}

bool SdlRenderer::PrepareWorldTexture(int width, int height) {
    return PrepareTarget(worldTexture_, width, height, SDL_ScaleModeLinear);
}

// The texture (made again at another size) as the cleared target.
bool SdlRenderer::PrepareTarget(SdlPtr<SDL_Texture>& texture, int width, int height, SDL_ScaleMode scaling) {
    int w = 0;
    int h = 0;
    if (!texture || SDL_QueryTexture(texture.get(), nullptr, nullptr, &w, &h) != 0 || w != width ||
        h != height) {
        texture.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                        width, height));
        if (!texture) return false;
        SDL_SetTextureScaleMode(texture.get(), scaling);
    }
    if (SDL_SetRenderTarget(renderer_.get(), texture.get()) != 0) return false;
    SDL_SetRenderDrawColor(renderer_.get(), clear_.r, clear_.g, clear_.b, clear_.a);
    SDL_RenderClear(renderer_.get());
    return true;
}

// The smaller picture over the whole frame: in a window the world texture is copied over the
// frame; off screen the top-left corner it was drawn into is stretched over the surface.
void SdlRenderer::StretchWorld(int width, int height) {
    if (!surface_) {
        SetFrameTarget();
        SDL_RenderCopy(renderer_.get(), worldTexture_.get(), nullptr, nullptr);
        return;
    }
    SDL_RenderFlush(renderer_.get());
    SdlPtr<SDL_Surface> corner(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, surface_->format->format));
    if (!corner) return;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceBlendMode(surface_.get(), &blend);
    SDL_SetSurfaceBlendMode(surface_.get(), SDL_BLENDMODE_NONE);
    SDL_Rect drawn{0, 0, width, height};
    if (SDL_BlitSurface(surface_.get(), &drawn, corner.get(), nullptr) == 0)
        SDL_SoftStretchLinear(corner.get(), nullptr, surface_.get(), nullptr);
    SDL_SetSurfaceBlendMode(surface_.get(), blend);
}

void SdlRenderer::PostProcess() {
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_MOD);
    SDL_SetRenderDrawColor(renderer_.get(), kGrade.r, kGrade.g, kGrade.b, kGrade.a);
    SDL_RenderFillRect(renderer_.get(), nullptr);
    const Vector2 half = ScreenSize() * 0.5f;
    const int first = static_cast<int>(vertices_.size());
    for (int i = 0; i < kVignetteSegments; ++i) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kVignetteSegments;
        const Vector2 way{std::cos(angle) * half.x, std::sin(angle) * half.y};
        AddVertex(half + way * kVignetteClear, Color::clear());
        AddVertex(half + way * kVignetteReach, kVignetteEdge);
    }
    for (int i = 0; i < kVignetteSegments; ++i) {
        const int a = first + 2 * i;
        const int b = first + 2 * ((i + 1) % kVignetteSegments);
        indices_.insert(indices_.end(), {a, a + 1, b + 1, a, b + 1, b});
    }
    Flush();
}

} // namespace engine
