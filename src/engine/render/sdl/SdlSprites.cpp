// The sprites of the SDL renderer: atlas pages as textures, and off screen its own fill.
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteFill.h"
#include "engine/render/sdl/SdlRenderer.h"

#include <algorithm>

namespace engine {

void SdlRenderer::DrawSprites(const SpriteAtlas& atlas, std::span<const SpriteQuad> sprites) {
    Flush();
    if (surface_) {
        // Below full scale the world is drawn into the surface's top-left corner, then stretched.
        scaledSprites_.assign(sprites.begin(), sprites.end());
        for (SpriteQuad& quad : scaledSprites_)
            for (Vector2& corner : quad.corners)
                corner = corner * worldScale_;
        SDL_RenderFlush(renderer_.get());
        if (SDL_LockSurface(surface_.get()) != 0) return;
        SpriteFill::Fill({static_cast<std::uint32_t*>(surface_->pixels), surface_->w, surface_->h,
                          surface_->pitch / static_cast<int>(sizeof(std::uint32_t))},
                         atlas, scaledSprites_);
        SDL_UnlockSurface(surface_.get());
        return;
    }
    for (std::size_t first = 0; first < sprites.size();) {
        std::size_t end = first + 1;
        while (end < sprites.size() && sprites[end].page == sprites[first].page)
            ++end;
        if (SDL_Texture* texture = PageTexture(atlas, sprites[first].page))
            DrawSpriteRun(texture, sprites.subspan(first, end - first));
        first = end;
    }
}

// Only the rows drawn since the last copy go up.
SDL_Texture* SdlRenderer::PageTexture(const SpriteAtlas& atlas, int page) {
    if (page < 0 || page >= atlas.PageCount()) return nullptr;
    if (atlasId_ != atlas.Id()) {
        atlasPages_.clear();
        atlasId_ = atlas.Id();
    }
    if (atlasPages_.size() <= static_cast<std::size_t>(page))
        atlasPages_.resize(static_cast<std::size_t>(page) + 1);
    AtlasPage& copy = atlasPages_[static_cast<std::size_t>(page)];
    if (!copy.texture) {
        copy.texture.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, SpriteAtlas::pageSize,
                                             SpriteAtlas::pageSize));
        if (!copy.texture) return nullptr;
        SDL_SetTextureBlendMode(copy.texture.get(), SDL_BLENDMODE_BLEND);
        // Pictures are drawn at the next size up from the screen's, with smoothed edges: the
        // nearest pixel keeps them crisp and costs a processor that fills pixels a fifth less
        // than mixing four; a graphics card mixes them for free.
        SDL_SetTextureScaleMode(copy.texture.get(),
                                filledBySoftware_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        copy.stamp = 0;
    }
    const auto [top, bottom] = atlas.RowsChangedSince(page, copy.stamp);
    if (top < bottom) {
        const SDL_Rect rows{0, top, SpriteAtlas::pageSize, bottom - top};
        SDL_UpdateTexture(copy.texture.get(), &rows,
                          atlas.Pixels(page) + static_cast<std::size_t>(top) * SpriteAtlas::pageSize,
                          SpriteAtlas::pageSize * static_cast<int>(sizeof(std::uint32_t)));
    }
    copy.stamp = std::max(copy.stamp, atlas.Stamp(page));
    return copy.texture.get();
}

void SdlRenderer::DrawSpriteRun(SDL_Texture* texture, std::span<const SpriteQuad> sprites) {
    constexpr float texel = 1.0f / SpriteAtlas::pageSize;
    spriteVertices_.clear();
    spriteIndices_.clear();
    for (const SpriteQuad& sprite : sprites) {
        const float left = static_cast<float>(sprite.x) * texel;
        const float top = static_cast<float>(sprite.y) * texel;
        const float right = static_cast<float>(sprite.x + sprite.width) * texel;
        const float bottom = static_cast<float>(sprite.y + sprite.height) * texel;
        const SDL_FPoint corners[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
        const int first = static_cast<int>(spriteVertices_.size());
        for (std::size_t i = 0; i < 4; ++i)
            spriteVertices_.push_back({{sprite.corners[i].x * worldScale_, sprite.corners[i].y * worldScale_},
                                       {255, 255, 255, 255},
                                       corners[i]});
        spriteIndices_.insert(spriteIndices_.end(),
                              {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    SDL_RenderGeometry(renderer_.get(), texture, spriteVertices_.data(),
                       static_cast<int>(spriteVertices_.size()), spriteIndices_.data(),
                       static_cast<int>(spriteIndices_.size()));
}

} // namespace engine
